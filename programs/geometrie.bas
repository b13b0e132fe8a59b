REM Geometrická kalkulačka: obsah a obvod obrazců, objem a povrch těles.
REM Všechny délky v centimetrech. Výsledek se tiskne na jeden řádek:
REM popis (středník), číslo (středník) a jednotky.

W$ = "napsal jsi špatné číslo."
F$ = "1 =čtverec, 2 =obdélník, 3 =pravoúhlý trojúhelník, 4 =rovnoběžník, 5 =lichoběžník, 6 =kružnice"
T$ = "1 =krychle, 2 =kvádr, 3 =trojboký hranol s podstavou pravoúhlého trojúhelníka, 4 =čtyřboký hranol s podstavou rovnoběžníka, 5 =čtyřboký hranol s podstavou lichoběžníka, 6 =válec, 7 =kužel, 8 =koule"
C2$ = "centimetrů čtverečních."
C1$ = "centimetrů."
C3$ = "centimetrů krychlových."

PRINT "tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a povrchu těles."
PRINT "všechny délky zadávej v centimetrech."

HLAVNI:
  PRINT "1 =obrazec, 2 =těleso"
  PRINT " "
  INPUT A
  IF A = 1 THEN OBRAZEC
  IF A = 2 THEN TELESO
  PRINT W$
  GOTO HLAVNI

OBRAZEC:
  PRINT "1 =obsah, 2 =obvod"
  INPUT A
  IF A = 1 THEN OBSAH
  IF A = 2 THEN OBVOD
  PRINT W$
  GOTO OBRAZEC

REM Obrazce: 1 až 6 podle nabídky, 0 a víc než 6 je špatná volba,
REM cokoli jiného (záporné, necelé) je čtverec.
OBSAH:
  PRINT F$
  INPUT A
  IF A = 0 OR A > 6 THEN PRINT W$: GOTO OBSAH
  IF A = 2 THEN OBSAH2
  IF A = 3 THEN OBSAH3
  IF A = 4 THEN OBSAH4
  IF A = 5 THEN OBSAH5
  IF A = 6 THEN OBSAH6
  INPUT "zadej stranu čtverce"; A
  R = A * A
  PRINT "obsah čtverce je "; R; C2$
  GOTO KONEC
OBSAH2:
  INPUT "zadej délku obdélníka"; A
  INPUT "zadej šířku obdélníka"; B
  R = A * B
  PRINT "obsah obdélníka je "; R; C2$
  GOTO KONEC
OBSAH3:
  INPUT "zadej základnu pravoúhlého trojúhelníka"; A
  INPUT "zadej výšku pravoúhlého trojúhelníka"; B
  R = A * B / 2
  PRINT "obsah pravoúhlého trojúhelníka je "; R; C2$
  GOTO KONEC
OBSAH4:
  INPUT "zadej základnu rovnoběžníka"; A
  INPUT "zadej výšku rovnoběžníka"; B
  R = A * B
  PRINT "obsah rovnoběžníka je "; R; C2$
  GOTO KONEC
OBSAH5:
  INPUT "zadej první základnu lichoběžníka"; A
  INPUT "zadej druhou základnu lichoběžníka"; B
  INPUT "zadej výšku lichoběžníka"; C
  R = (A + B) * C / 2
  PRINT "obsah lichoběžníka je "; R; C2$
  GOTO KONEC
OBSAH6:
  INPUT "zadej poloměr kružnice"; A
  R = PI * A * A
  PRINT "obsah kružnice je "; R; C2$
  GOTO KONEC

OBVOD:
  PRINT F$
  INPUT A
  IF A = 0 OR A > 6 THEN PRINT W$: GOTO OBVOD
  IF A = 2 THEN OBVOD2
  IF A = 3 THEN OBVOD3
  IF A = 4 THEN OBVOD4
  IF A = 5 THEN OBVOD5
  IF A = 6 THEN OBVOD6
  INPUT "zadej stranu čtverce"; A
  R = A * 4
  PRINT "obvod čtverce je "; R; C1$
  GOTO KONEC
OBVOD2:
  INPUT "zadej délku obdélníka"; A
  INPUT "zadej šířku obdélníka"; B
  R = (A + B) * 2
  PRINT "obvod obdélníka je "; R; C1$
  GOTO KONEC
OBVOD3:
  INPUT "zadej první stranu pravoúhlého trojúhelníka"; A
  INPUT "zadej druhou stranu pravoúhlého trojúhelníka"; B
  INPUT "zadej třetí stranu pravoúhlého trojúhelníka"; C
  R = A + B + C
  PRINT "obvod pravoúhlého trojúhelníka je "; R; C1$
  GOTO KONEC
OBVOD4:
  INPUT "zadej první stranu rovnoběžníka"; A
  INPUT "zadej druhou stranu rovnoběžníka"; B
  R = (A + B) * 2
  PRINT "obvod rovnoběžníka je "; R; C1$
  GOTO KONEC
OBVOD5:
  INPUT "zadej první stranu lichoběžníka"; A
  INPUT "zadej druhou stranu lichoběžníka"; B
  INPUT "zadej třetí stranu lichoběžníka"; C
  INPUT "zadej čtvrtou stranu lichoběžníka"; D
  R = A + B + C + D
  PRINT "obvod lichoběžníka je "; R; C1$
  GOTO KONEC
OBVOD6:
  INPUT "zadej poloměr kružnice"; A
  R = 2 * PI * A
  PRINT "obvod kružnice je "; R; C1$
  GOTO KONEC

TELESO:
  PRINT "1 =objem, 2 =povrch"
  INPUT A
  IF A = 1 THEN OBJEM
  IF A = 2 THEN POVRCH
  PRINT W$
  GOTO TELESO

REM Tělesa: 1 až 8 podle nabídky, cokoli jiného je krychle.
OBJEM:
  PRINT T$
  INPUT A
  IF A = 2 THEN OBJEM2
  IF A = 3 THEN OBJEM3
  IF A = 4 THEN OBJEM4
  IF A = 5 THEN OBJEM5
  IF A = 6 THEN OBJEM6
  IF A = 7 THEN OBJEM7
  IF A = 8 THEN OBJEM8
  INPUT "zadej hranu krychle"; A
  R = A * A * A
  PRINT "objem krychle je "; R; C3$
  GOTO KONEC
OBJEM2:
  INPUT "zadej délku podstavy kvádru"; A
  INPUT "zadej šířku podstavy kvádru"; B
  INPUT "zadej výšku kvádru"; C
  R = A * B * C
  PRINT "objem kvádru je "; R; C3$
  GOTO KONEC
OBJEM3:
  INPUT "zadej základnu podstavy trojbokého hranolu"; A
  INPUT "zadej výšku podstavy trojbokého hranolu"; B
  INPUT "zadej výšku trojbokého hranolu"; C
  R = A * B / 2 * C
  PRINT "objem trojbokého hranolu s podstavou pravoúhlého trojúhelníka je "; R; C3$
  GOTO KONEC
OBJEM4:
  INPUT "zadej délku podstavy čtyřbokého hranolu"; A
  INPUT "zadej výšku podstavy čtyřbokého hranolu"; B
  INPUT "zadej výšku čtyřbokého hranolu"; C
  R = A * B * C
  PRINT "objem čtyřbokého hranolu s podstavou rovnoběžníka je "; R; C3$
  GOTO KONEC
OBJEM5:
  INPUT "zadej spodní základnu podstavy čtyřbokého hranolu"; A
  INPUT "zadej horní základnu podstavy čtyřbokého hranolu"; B
  REM Tak v původním programu: bez mezery.
  INPUT "zadejvýšku podstavy čtyřbokého hranolu"; C
  INPUT "zadej výšku čtyřbokého hranolu"; E
  R = (A + B) * C / 2 * E
  PRINT "objem čtyřbokého hranolu s podstavou lichoběžníka je "; R; C3$
  GOTO KONEC
OBJEM6:
  INPUT "zadej poloměr podstavy válce"; A
  INPUT "zadej výšku válce"; B
  R = PI * A * A * B
  PRINT "objem válce je "; R; C3$
  GOTO KONEC
OBJEM7:
  INPUT "zadej poloměr podstavy kužele"; A
  INPUT "zadej výšku kužele"; B
  R = PI * A * A * B / 3
  PRINT "objem kužele je "; R; C3$
  GOTO KONEC
OBJEM8:
  INPUT "zadej poloměr koule"; A
  R = 4 * PI * A * A * A / 3
  PRINT "objem koule je "; R; C3$
  GOTO KONEC

REM Povrch: 5 a 8 (a cokoli jiného) je krychle; pro čtyřboký hranol
REM s podstavou rovnoběžníka program vzorec nemá a vytiskne R, jak je.
POVRCH:
  PRINT T$
  INPUT A
  IF A = 2 THEN POVRCH2
  IF A = 3 THEN POVRCH3
  IF A = 4 THEN POVRCH4
  IF A = 6 THEN POVRCH6
  IF A = 7 THEN POVRCH7
  INPUT "zadej hranu krychle"; A
  R = 6 * A * A
  PRINT "povrch krychle je "; R; C2$
  GOTO KONEC
POVRCH2:
  INPUT "zadej délku podstavy kvádru"; A
  INPUT "zadej šířku podstavy kvádru"; B
  INPUT "zadej výšku kvádru"; C
  R = A * B * 2 + A * C * 2 + B * C * 2
  PRINT "povrch kvádru je "; R; C2$
  GOTO KONEC
POVRCH3:
  INPUT "zadej základnu podstavy trojbokého hranolu"; A
  INPUT "zadej výšku podstavy trojbokého hranolu"; B
  INPUT "zadej výšku trojbokého hranolu"; C
  R = A * B * 2 / 2 + 3 * A * C
  PRINT "povrch trojbokého hranolu s podstavou pravoúhlého trojúhelníka je "; R; C2$
  GOTO KONEC
POVRCH4:
  INPUT "zadej základnu podstavy čtyřbokého hranolu"; A
  INPUT "zadej výšku podstavy čtyřbokého hranolu"; B
  PRINT "povrch čtyřbokého hranolu s podstavou rovnoběžníka je "; R; C2$
  GOTO KONEC
POVRCH6:
  INPUT "zadej poloměr podstavy válce"; A
  INPUT "zadej výšku válce"; B
  R = 2 * PI * A * A + 2 * PI * A * B
  PRINT "povrch válce je "; R; C2$
  GOTO KONEC
POVRCH7:
  INPUT "zadej poloměr podstavy kužele"; A
  INPUT "zadej stranu kužele"; B
  R = PI * A * A + PI * A * B
  PRINT "povrch kužele je "; R; C2$
  GOTO KONEC

REM 0 konec, 1 znovu, víc než 1 špatná volba; cokoli pod 1 kromě 0 konec beze slova.
KONEC:
  PRINT "chceš ukončit program? 0 =ano, 1 =ne"
  INPUT A
  IF A = 0 THEN PRINT "konec programu.": END
  IF A = 1 THEN HLAVNI
  IF A > 1 THEN PRINT W$: GOTO KONEC
  END
