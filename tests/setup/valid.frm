# A small form with an item of every kind.
   # a "#" after blanks is no comment: outside a section it stores nothing
[General]
Window Title = Test form
FontName = arial.ttf
FontSize = 14
Version = 1700
Active = Yes
TickSize = 12

[Input-boxes]
{ Txt=Wait at start; Name=Wait; Type=T; Pos=10,20; Size=99; Arr=1 }
{
  Txt = Ground clearance (m); Name = Ground_clearance; Var = sfty_g
  Pos = 10, 50; TxPos = R; Size = 8; Type = FLT; Min = 0; Max = 1000; Arr = 1
  Dep = Wait
}
{
  Txt=-Count; Name=Count; Type=INT; Pos=10,80; TxPos=200,80; Size=6; Min=5; Max=10; Arr=1; Dep=-Wait
}
{ Txt="Units",Metric,Imperial,'Australian'; Name=Units; Type=DDL; Pos=10,110; Size=12; TxPos=TL }
{ Txt=Colour; Name=ColTsk; Type=F; Pos=10,140; Size=3 }
{ Txt=Folder; Name=Folder; Type=FLD; Pos=10,170; Size=40; Arr=1 }
{ Txt=Polars; Name=Polars; Type=IFP; Ext=*.txt; Pos=-10,200; Size=40 }
{ Txt=Map|file:maps.txt; Name=Map; Type=DDL; Pos=10,230; Size=20 }
{ Txt=Landscape; Name=Land; Type=DDL; Pos=10,260; Size=20 }
{ Txt=Show; Name=Show; Type=TCK; Pos=10,290 }

[Radio-buttons]
{ Set = Wait, Show }

[Separators]
{ Separ = 0, 300, 400, 300 }

[Text]
{ Title = "Settings; of the map"; Pos = C50%, -20 }

[Buttons]
{ Pos=L10,320; Size=80; Txt=OK; Type=OK }
{ Pos=R30,320; Size=80; Txt=Cancel; Type=CANCEL }
{ Pos=C50%,320; Size=120; Txt=Save; Type=104 }
