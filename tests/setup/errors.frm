# Every check the reader makes after reading, failed once.
[Input-boxes]
{ Txt=Lower-case type; Name=A; Type=ddl; Pos=10,10; Size=5 }
{ Txt=No name; Type=INT; Pos=10,40; Size=5 }
{ Txt=Inverted; Name=C; Type=FLT; Pos=10,70; Size=5; Min=10; Max=5 }
{ Txt=No position; Name=D; Type=CHR; Size=5 }
{ Txt=Far away and no size; Name=E; Type=CHR; Pos=-20000,30 }
{ Txt=Tick; Name=F; Type=T; Pos=10,100 }
{ Txt=Colour; Name=G; Type=COL; Pos=10,130 }
[Radio-buttons]
{ Set = F, Nobody }
