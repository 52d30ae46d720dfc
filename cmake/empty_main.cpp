// Links a library alone, to prove it needs nothing it does not name.
int main() { return 0; }
