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
{ Txt=Zoom prédéfini; Name=KeyZoomPre; Type=KEY; Pos=10,700; TxPos=R; Size=14 }
{ Txt=Basculer l'énergie totale; Name=KeyTogTE; Type=KEY; Pos=10,674; TxPos=R; Size=14 }
{ Txt=Coefficient de performance -; Name=KeyFCoeff_M; Type=KEY; Pos=10,648; TxPos=R; Size=14 }
{ Txt=Coefficient de performance +; Name=KeyFCoeff_P; Type=KEY; Pos=10,622; TxPos=R; Size=14 }
{ Txt=Centrer sur l'ascendance; Name=KeyThrCnt; Type=KEY; Pos=10,596; TxPos=R; Size=14 }
{ Txt=Zoom arrière; Name=KeyZoomOut; Type=KEY; Pos=10,570; TxPos=R; Size=14 }
{ Txt=Zoom avant; Name=KeyZoomIn; Type=KEY; Pos=10,544; TxPos=R; Size=14 }
{ Txt=Déplacer à gauche; Name=KeyPanL; Type=KEY; Pos=10,518; TxPos=R; Size=14 }
{ Txt=Déplacer à droite; Name=KeyPanR; Type=KEY; Pos=10,492; TxPos=R; Size=14 }
{ Txt=Déplacer vers le haut; Name=KeyPanU; Type=KEY; Pos=10,466; TxPos=R; Size=14 }
{ Txt=Déplacer vers le bas; Name=KeyPanD; Type=KEY; Pos=10,440; TxPos=R; Size=14 }
{ Txt=Fond de carte; Name=KeyMap; Type=KEY; Pos=10,414; TxPos=R; Size=14 }
{ Txt=Autres pilotes; Name=KeyCunimb; Type=KEY; Pos=10,388; TxPos=R; Size=14 }
{ Txt=Point de virage précédent; Name=KeyPrevTP; Type=KEY; Pos=10,362; TxPos=R; Size=14 }
{ Txt=Point de virage suivant; Name=KeyNextTP; Type=KEY; Pos=10,336; TxPos=R; Size=14 }
{ Txt=Passer au point suivant; Name=KeyValNextTP; Type=KEY; Pos=10,310; TxPos=R; Size=14 }
{ Txt=Réinitialiser l'épreuve; Name=KeyRstTsk; Type=KEY; Pos=10,284; TxPos=R; Size=14 }
{ Txt=Profil du terrain; Name=KeyShoPrf; Type=KEY; Pos=10,258; TxPos=R; Size=14 }
{ Txt=Finesses; Name=KeyShoGGR; Type=KEY; Pos=10,232; TxPos=R; Size=14 }
{ Txt=Zone atteignable; Name=KeyShoRch; Type=KEY; Pos=10,206; TxPos=R; Size=14 }
{ Txt=Plan de vol; Name=KeyFPLView; Type=KEY; Pos=10,180; TxPos=R; Size=14 }
{ Txt=Aide des touches; Name=KeyHelp; Type=KEY; Pos=10,154; TxPos=R; Size=14 }
# Reach, arrival and switches
{ Txt="Unités",Métrique,Impérial,Australien; Name=Units; Type=DDL; Pos=420,700; TxPos=R; Size=14 }
{ Txt=Marge au sol (m); Name=Ground_clearance; Type=INT; Pos=420,674; TxPos=R; Size=8; Arr=1 }
{ Txt=Altitude minimale d'arrivée (m); Name=FinishMinAlt; Type=INT; Pos=420,648; TxPos=R; Size=8; Arr=1 }
{ Txt=Compensation énergie totale; Name=TEZ; Type=TCK; Pos=420,622; TxPos=R }
{ Txt="Pas de grille le plus fin (Grid_size)",90 m,180 m,360 m,720 m; Name=Max_Grid_size; Type=DDL; Pos=420,596; TxPos=R; Size=14 }
{ Txt="Pas de grille le plus large (Max_Grid_size)",90 m,180 m,360 m,720 m; Name=Min_Grid_size; Type=DDL; Pos=420,570; TxPos=R; Size=14 }
{ Txt=Affiner la grille localement; Name=qrefgri; Type=TCK; Pos=420,544; TxPos=R }
{ Txt=Style de la zone atteignable (1 à 6); Name=Display_Reachable; Type=INT; Pos=420,518; TxPos=R; Size=6; Arr=1 }
{ Txt="Hauteurs d'arrivée",Aucune,Terrains choisis,Tous les terrains; Name=Show_Arrival_Height; Type=DDL; Pos=420,492; TxPos=R; Size=19 }
{ Txt=Limiter les hauteurs affichées; Name=MxArrHeight; Type=TCK; Pos=420,466; TxPos=R }
{ Txt=Hauteur d'arrivée maximale (m); Name=Max_Arrival_Height; Type=INT; Pos=420,440; TxPos=R; Size=8; Arr=1; Dep=MxArrHeight }
{ Txt=Couleur du bord atteignable; Name=Wireframe; Type=COL; Pos=420,414; TxPos=R; Size=7 }
{ Txt=Contrôler les espaces aériens; Name=AS; Type=TCK; Pos=420,388; TxPos=R }
{ Txt=Facteur de proximité des espaces; Name=Asnear; Type=FLT; Pos=420,362; TxPos=R; Size=8; Min=1; Max=5; Arr=1 }
{ Txt=Optimiser le départ (DDH); Name=O_DDH; Type=TCK; Pos=420,336; TxPos=R }
{ Txt=Optimiser les secteurs; Name=O_SECT; Type=TCK; Pos=420,310; TxPos=R }
{ Txt=Attendre un nouveau plan de vol; Name=Wait; Type=TCK; Pos=420,284; TxPos=R }
{ Txt=Armer le départ à la main; Name=ArmStart; Type=TCK; Pos=420,258; TxPos=R }
{ Txt=Dérive exacte du vent; Name=ExDrift; Type=TCK; Pos=420,232; TxPos=R }
{ Txt=Vent en temps réel; Name=qRT_Wind; Type=TCK; Pos=420,206; TxPos=R }
{ Txt=Désactiver les avertissements; Name=DisPop; Type=TCK; Pos=420,180; TxPos=R }
{ Txt=Couleur de l'épreuve; Name=TskCol; Type=COL; Pos=420,154; TxPos=R; Size=7 }
{ Txt=Épaisseur de l'épreuve; Name=TskWid; Type=FLT; Pos=420,128; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }
# Map and side bar
{ Txt=Afficher les zones météo; Name=Sho_WXZ; Type=TCK; Pos=840,700; TxPos=R }
{ Txt=Couleur des zones météo; Name=ColWXZ; Type=COL; Pos=840,674; TxPos=R; Size=7 }
{ Txt=Afficher les autres pilotes; Name=CNB; Type=TCK; Pos=840,648; TxPos=R }
{ Txt=Masquer les pilotes en spirale; Name=CNBTH; Type=TCK; Pos=840,622; TxPos=R }
{ Txt=Points de trace des pilotes (1 à 60); Name=CnbMaxPts; Type=INT; Pos=840,596; TxPos=R; Size=6; Arr=1 }
{ Txt=Barre latérale à gauche; Name=SideBarLeft; Type=TCK; Pos=840,570; TxPos=R }
{ Txt="Couleurs de la barre",Blanc,Gris alterné,Bandes de couleur,Selon la liste; Name=SB_Col; Type=DDL; Pos=840,544; TxPos=R; Size=19 }
{ Txt=Taille du texte (6 à 48); Name=TxtFontSize; Type=INT; Pos=840,518; TxPos=R; Size=6; Arr=1 }
{ Txt=Rouge; Name=IRedCol; Type=COL; Pos=840,492; TxPos=R; Size=7 }
{ Txt=Orange; Name=IOrangeCol; Type=COL; Pos=840,466; TxPos=R; Size=7 }
{ Txt=Vert; Name=IGreenCol; Type=COL; Pos=840,440; TxPos=R; Size=7 }
{ Txt="Position du profil",Bas gauche,Bas large,Bas droite,Haut droite,Haut large,Haut gauche; Name=Prof_Pos; Type=DDL; Pos=840,414; TxPos=R; Size=14 }
{ Txt=Opacité du profil (0 à 100 %); Name=DegOpa; Type=INT; Pos=840,388; TxPos=R; Size=6; Arr=1 }
{ Txt=Vue prédéfinie (1 à 5); Name=PrView; Type=INT; Pos=840,362; TxPos=R; Size=6; Arr=1 }
{ Txt=Taille de la vue centrée (km); Name=CntrRad; Type=FLT; Pos=840,336; TxPos=R; Size=12; Min=1; Max=1000; Arr=1 }
{ Txt=Mode ascendance automatique; Name=qautoth; Type=TCK; Pos=840,310; TxPos=R }
{ Txt=Mode ascendance; Name=AutoTherm; Type=INT; Pos=840,284; TxPos=R; Size=6; Arr=1; Dep=qautoth }
{ Txt=Durée des points d'ascendance; Name=DotsDuration; Type=INT; Pos=840,258; TxPos=R; Size=6; Arr=1 }
{ Txt=Centrer sur l'ascendance; Name=qCenterTerm; Type=TCK; Pos=840,232; TxPos=R }
{ Txt=Échelle du planeur (0 = automatique); Name=PlnScl; Type=FLT; Pos=840,206; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }
{ Txt=Couleur de la flèche du vent; Name=WndCol; Type=COL; Pos=840,180; TxPos=R; Size=7 }
{ Txt=Échelle de la flèche du vent (0 = automatique); Name=WndWid; Type=FLT; Pos=840,154; TxPos=R; Size=8; Min=0; Max=10; Arr=1 }

[Separators]
{ Separ = 10, 116, 1260, 116 }

[Text]
{ Title = Paramètres de Brelvin; Pos = C50%, -10 }

[Buttons]
{ Pos=20,12; Size=100; Txt=OK; Type=OK }
{ Pos=140,12; Size=100; Txt=Annuler; Type=CANCEL }
{ Pos=260,12; Size=220; Txt=Enregistrer par défaut; Type=104 }
