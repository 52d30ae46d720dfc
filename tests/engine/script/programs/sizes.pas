{ SizeOf of the simple types, records, arrays and sets, and Assigned. }
type TC = (Red, Green, Blue);
  R1 = record a: Integer; b: Extended; end;
  R2 = record c: Char; d: Double; e: Byte; end;
  R3 = record x: Byte; y: Word; z: Byte; end;
  R4 = record s: string; a: array[1..3] of Byte; end;
  A1 = array[1..5] of Extended;
  S1 = set of TC;
  S2 = set of Char;
  S3 = set of Byte;
  R5 = record b: Byte; s: S1; t: S3; w: Word; end;
  R6 = record b: Byte; e: array[1..2] of Extended; end;
var r: R1; e: Extended; da: array of Integer;
begin
  Writeln(SizeOf(TC), ' ', SizeOf(R1), ' ', SizeOf(R2), ' ', SizeOf(R3), ' ', SizeOf(R4), ' ', SizeOf(A1));
  Writeln(SizeOf(S1), ' ', SizeOf(S2), ' ', SizeOf(S3), ' ', SizeOf(r), ' ', SizeOf(e), ' ', SizeOf(da), ' ', SizeOf(string), ' ', SizeOf(Real), ' ', SizeOf(Single), ' ', SizeOf(Cardinal), ' ', SizeOf(Word), ' ', SizeOf(ShortInt), ' ', SizeOf(SmallInt));
  Writeln(Assigned(da));
  SetLength(da, 3);
  Writeln(Assigned(da), SizeOf(R5), SizeOf(R6));
end.
