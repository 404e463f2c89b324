# Brelvin_Setup: the settings of the moving map, one input per setting.
# Inputs are found by their Name; the labels and the layout are free.
[General]
Window Title = Brelvin_Setup
FontName = arial.ttf
FontSize = 12
Version = 1700
Active = Yes
TickSize = 12

[Input-boxes]
# Keys
{ Txt=Zoom to preset view; Name=KeyZoomPre; Type=KEY; Pos=10,700; TxPos=R; Size=14 }
{ Txt=Toggle total energy; Name=KeyTogTE; Type=KEY; Pos=10,674; TxPos=R; Size=14 }
{ Txt=Performance factor -; Name=KeyFCoeff_M; Type=KEY; Pos=10,648; TxPos=R; Size=14 }
{ Txt=Performance factor +; Name=KeyFCoeff_P; Type=KEY; Pos=10,622; TxPos=R; Size=14 }
{ Txt=Centre on thermal; Name=KeyThrCnt; Type=KEY; Pos=10,596; TxPos=R; Size=14 }
{ Txt=Zoom out; Name=KeyZoomOut; Type=KEY; Pos=10,570; TxPos=R; Size=14 }
{ Txt=Zoom in; Name=KeyZoomIn; Type=KEY; Pos=10,544; TxPos=R; Size=14 }
{ Txt=Pan left; Name=KeyPanL; Type=KEY; Pos=10,518; TxPos=R; Size=14 }
{ Txt=Pan right; Name=KeyPanR; Type=KEY; Pos=10,492; TxPos=R; Size=14 }
{ Txt=Pan up; Name=KeyPanU; Type=KEY; Pos=10,466; TxPos=R; Size=14 }
{ Txt=Pan down; Name=KeyPanD; Type=KEY; Pos=10,440; TxPos=R; Size=14 }
{ Txt=Map background; Name=KeyMap; Type=KEY; Pos=10,414; TxPos=R; Size=14 }
{ Txt=Other pilots; Name=KeyCunimb; Type=KEY; Pos=10,388; TxPos=R; Size=14 }
{ Txt=Show previous turnpoint; Name=KeyPrevTP; Type=KEY; Pos=10,362; TxPos=R; Size=14 }
{ Txt=Show next turnpoint; Name=KeyNextTP; Type=KEY; Pos=10,336; TxPos=R; Size=14 }
{ Txt=Go to next turnpoint; Name=KeyValNextTP; Type=KEY; Pos=10,310; TxPos=R; Size=14 }
{ Txt=Reset task; Name=KeyRstTsk; Type=KEY; Pos=10,284; TxPos=R; Size=14 }
{ Txt=Elevation profile; Name=KeyShoPrf; Type=KEY; Pos=10,258; TxPos=R; Size=14 }
{ Txt=Glide ratios; Name=KeyShoGGR; Type=KEY; Pos=10,232; TxPos=R; Size=14 }
{ Txt=Reachable area; Name=KeyShoRch; Type=KEY; Pos=10,206; TxPos=R; Size=14 }
{ Txt=Flight plan; Name=KeyFPLView; Type=KEY; Pos=10,180; TxPos=R; Size=14 }
{ Txt=Key help; Name=KeyHelp; Type=KEY; Pos=10,154; TxPos=R; Size=14 }
# Reach, arrival and switches
{ Txt="Units",Metric,Imperial,Australian; Name=Units; Type=DDL; Pos=420,700; TxPos=R; Size=14 }
{ Txt=Ground clearance (m); Name=Ground_clearance; Type=INT; Pos=420,674; TxPos=R; Size=8; Arr=1 }
{ Txt=Finish minimum altitude (m); Name=FinishMinAlt; Type=INT; Pos=420,648; TxPos=R; Size=8; Arr=1 }
{ Txt=Total energy compensation; Name=TEZ; Type=TCK; Pos=420,622; TxPos=R }
{ Txt="Finest reach grid step (Grid_size)",90 m,180 m,360 m,720 m; Name=Max_Grid_size; Type=DDL; Pos=420,596; TxPos=R; Size=14 }
{ Txt="Coarsest reach grid step (Max_Grid_size)",90 m,180 m,360 m,720 m; Name=Min_Grid_size; Type=DDL; Pos=420,570; TxPos=R; Size=14 }
{ Txt=Refine the grid locally; Name=qrefgri; Type=TCK; Pos=420,544; TxPos=R }
{ Txt=Reach display style (1 to 6); Name=Display_Reachable; Type=INT; Pos=420,518; TxPos=R; Size=6; Arr=1 }
{ Txt="Arrival heights",None,Selected landing areas,All landing areas; Name=Show_Arrival_Height; Type=DDL; Pos=420,492; TxPos=R; Size=24 }
{ Txt=Limit the arrival heights shown; Name=MxArrHeight; Type=TCK; Pos=420,466; TxPos=R }
{ Txt=Highest arrival height shown (m); Name=Max_Arrival_Height; Type=INT; Pos=420,440; TxPos=R; Size=8; Arr=1; Dep=MxArrHeight }
{ Txt=Reach border colour; Name=Wireframe; Type=COL; Pos=420,414; TxPos=R; Size=7 }
{ Txt=Check airspace; Name=AS; Type=TCK; Pos=420,388; TxPos=R }
{ Txt=Airspace proximity factor; Name=Asnear; Type=FLT; Pos=420,362; TxPos=R; Size=8; Min=1; Max=5; Arr=1 }
{ Txt=Optimise the start (DDH); Name=O_DDH; Type=TCK; Pos=420,336; TxPos=R }
{ Txt=Optimise the sectors; Name=O_SECT; Type=TCK; Pos=420,310; TxPos=R }
{ Txt=Wait for a new flight plan; Name=Wait; Type=TCK; Pos=420,284; TxPos=R }
{ Txt=Arm the start by hand; Name=ArmStart; Type=TCK; Pos=420,258; TxPos=R }
{ Txt=Exact wind drift; Name=ExDrift; Type=TCK; Pos=420,232; TxPos=R }
{ Txt=Real-time wind; Name=qRT_Wind; Type=TCK; Pos=420,206; TxPos=R }
{ Txt=Disable warnings; Name=DisPop; Type=TCK; Pos=420,180; TxPos=R }
{ Txt=Task line colour; Name=TskCol; Type=COL; Pos=420,154; TxPos=R; Size=7 }
{ Txt=Task line width; Name=TskWid; Type=FLT; Pos=420,128; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }
# Map and side bar
{ Txt=Show weather zones; Name=Sho_WXZ; Type=TCK; Pos=840,700; TxPos=R }
{ Txt=Weather zone colour; Name=ColWXZ; Type=COL; Pos=840,674; TxPos=R; Size=7 }
{ Txt=Show other pilots; Name=CNB; Type=TCK; Pos=840,648; TxPos=R }
{ Txt=Hide other pilots while circling; Name=CNBTH; Type=TCK; Pos=840,622; TxPos=R }
{ Txt=Trail points of other pilots (1 to 60); Name=CnbMaxPts; Type=INT; Pos=840,596; TxPos=R; Size=6; Arr=1 }
{ Txt=Side bar on the left; Name=SideBarLeft; Type=TCK; Pos=840,570; TxPos=R }
{ Txt="Side bar colours",White,Alternating grey,Colour bands,As listed; Name=SB_Col; Type=DDL; Pos=840,544; TxPos=R; Size=18 }
{ Txt=Text size (6 to 48); Name=TxtFontSize; Type=INT; Pos=840,518; TxPos=R; Size=6; Arr=1 }
{ Txt=Red; Name=IRedCol; Type=COL; Pos=840,492; TxPos=R; Size=7 }
{ Txt=Orange; Name=IOrangeCol; Type=COL; Pos=840,466; TxPos=R; Size=7 }
{ Txt=Green; Name=IGreenCol; Type=COL; Pos=840,440; TxPos=R; Size=7 }
{ Txt="Profile position",Bottom left,Bottom wide,Bottom right,Top right,Top wide,Top left; Name=Prof_Pos; Type=DDL; Pos=840,414; TxPos=R; Size=14 }
{ Txt=Profile opacity (0 to 100 %); Name=DegOpa; Type=INT; Pos=840,388; TxPos=R; Size=6; Arr=1 }
{ Txt=Preset view (1 to 5); Name=PrView; Type=INT; Pos=840,362; TxPos=R; Size=6; Arr=1 }
{ Txt=Centred view size (km); Name=CntrRad; Type=FLT; Pos=840,336; TxPos=R; Size=12; Min=1; Max=1000; Arr=1 }
{ Txt=Automatic thermal mode; Name=qautoth; Type=TCK; Pos=840,310; TxPos=R }
{ Txt=Thermal mode; Name=AutoTherm; Type=INT; Pos=840,284; TxPos=R; Size=6; Arr=1; Dep=qautoth }
{ Txt=Thermal dots duration; Name=DotsDuration; Type=INT; Pos=840,258; TxPos=R; Size=6; Arr=1 }
{ Txt=Centre on thermal; Name=qCenterTerm; Type=TCK; Pos=840,232; TxPos=R }
{ Txt=Glider symbol scale (0 = automatic); Name=PlnScl; Type=FLT; Pos=840,206; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }
{ Txt=Wind arrow colour; Name=WndCol; Type=COL; Pos=840,180; TxPos=R; Size=7 }
{ Txt=Wind arrow scale (0 = automatic); Name=WndWid; Type=FLT; Pos=840,154; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }

[Separators]
{ Separ = 10, 116, 1260, 116 }

[Text]
{ Title = Brelvin settings; Pos = C50%, -10 }

[Buttons]
{ Pos=20,12; Size=100; Txt=OK; Type=OK }
{ Pos=140,12; Size=100; Txt=Cancel; Type=CANCEL }
{ Pos=260,12; Size=220; Txt=Save as default settings; Type=104 }
