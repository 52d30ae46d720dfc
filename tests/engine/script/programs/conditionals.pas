program Conditionals;
{$MODE DELPHI}{$R+}{$H+}{$I-}
{$DEFINE DEBUG}
const Limit = {$IFDEF DEBUG} 3 {$ELSE} 100 {$ENDIF};
begin
  {$IFDEF NEVER_DEFINED} Writeln('inside'); {$ENDIF}
  {$IF 1 = 2} Writeln('if'); {$IFEND}
  {$IFNDEF DEBUG} Writeln('release'); {$ELSE} Writeln('debug ', Limit); {$ENDIF}
  {$UNDEF DEBUG}
  {$IFDEF DEBUG} Writeln('still debug'); {$ELSE} Writeln('no debug');
    {$IFDEF X} Writeln('x') {$ENDIF}
  {$ENDIF}
  {$IF Defined(DEBUG) or not Defined(NOTHING)} Writeln('expr'); {$ELSEIF 1 < 2} Writeln('elseif'); {$ELSE} Writeln('else'); {$IFEND}
  {$IF Defined(DEBUG)} Writeln('a'); {$ELSEIF 1 < 2} Writeln('b'); {$ELSE} Writeln('c'); {$ENDIF}
  { skipped text may hold strings with braces: }
  {$IFDEF NOPE} Writeln('} {$ENDIF}'); {$ENDIF}
  Writeln('end');
end.
