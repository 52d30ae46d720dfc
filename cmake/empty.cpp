// Stands in for an engine folder that has no source yet.
