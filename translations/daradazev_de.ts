<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AnswerDialog</name>
    <message>
        <source>Bonus Round</source>
        <translation>Bonusrunde</translation>
    </message>
    <message>
        <source>Type the answer and press Enter. Esc does nothing here; closing the window with Alt+F4 leaves the bonus without an answer.</source>
        <translation>Antwort eingeben und die Eingabetaste drücken. Esc wirkt hier nicht; Alt+F4 schließt das Fenster und beendet den Bonus ohne Antwort.</translation>
    </message>
</context>
<context>
    <name>RoundLength</name>
    <message>
        <source>daradazev: --round-minutes takes a whole number of minutes from %1 to %2, written in digits (such as --round-minutes=10); &quot;%3&quot; is not one.
</source>
        <translation>daradazev: --round-minutes nimmt eine ganze Zahl von Minuten von %1 bis %2, in Ziffern geschrieben (etwa --round-minutes=10); „%3“ ist keine.
</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Enter, or the OK button, closes this window.</source>
        <translation>Die Eingabetaste oder der Knopf OK schließt dieses Fenster.</translation>
    </message>
</context>
<context>
    <name>daradazev::AnswerDialog</name>
    <message>
        <source>Enter your answer in box</source>
        <translation>Antwort ins Feld eingeben</translation>
    </message>
    <message>
        <source>Daily Scrangle</source>
        <translation>Buchstabensalat</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>daradazev::CheckPrevious</name>
    <message>
        <source>System Error.  Code: %1.</source>
        <translation>Systemfehler.  Code: %1.</translation>
    </message>
    <message>
        <source>A call to an OS function failed</source>
        <translation>Ein Aufruf des Betriebssystems ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>daradazev::Entry</name>
    <message>
        <source>Daradazev needs a graphical desktop (X11 or Wayland), and none could be reached.
</source>
        <translation>Daradazev braucht eine grafische Arbeitsumgebung (X11 oder Wayland), aber keine war erreichbar.
</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Programmfehler</translation>
    </message>
</context>
<context>
    <name>daradazev::ErrorReport</name>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>daradazev::ErrorTexts</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ein-/Ausgabefehler %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 lässt sich nicht schreiben</translation>
    </message>
</context>
<context>
    <name>daradazev::ExploreWeb</name>
    <message>
        <source>Error: Out of Memory</source>
        <translation>Fehler: Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Error: File not found</source>
        <translation>Fehler: Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Error: Directory not</source>
        <translation>Fehler: Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>Fehler: Wrong format in EXE</source>
        <translation>Fehler: Falsches Format der EXE-Datei</translation>
    </message>
    <message>
        <source>Error Nr: %1 in ShellExecute</source>
        <translation>Fehler Nr. %1 in ShellExecute</translation>
    </message>
    <message>
        <source>Error ExploreWeb</source>
        <translation>Fehler beim Öffnen der Webseite</translation>
    </message>
</context>
<context>
    <name>daradazev::HelpTopicsWindow</name>
    <message>
        <source>Help Topics: Daradazev</source>
        <translation>Hilfethemen: Daradazev</translation>
    </message>
    <message>
        <source>Click a topic to read it.</source>
        <translation>Klicke auf ein Thema, um es zu lesen.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Type the first few letters of the word you&apos;re looking for.</source>
        <translation>Gib die ersten Buchstaben des gesuchten Wortes ein.</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Type the words you want to find.</source>
        <translation>Gib die Wörter ein, die du suchst.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Cannot open the help file</source>
        <translation>Die Hilfedatei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>The help file holds no topics</source>
        <translation>Die Hilfedatei enthält keine Themen</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The code of the language of this translation (de, fr, pt_BR): the help&apos;s index is sorted in its alphabetical order</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>daradazev::MainFormKeys</name>
    <message>
        <source>Keys: F2 Start. 1 to 4 the words, 5 the bonus letters, with the digits above the letters. F3 the time left and the scores, also in an answer window. F4 the last news again. F1 Help File. Tab Game Play.</source>
        <translation>Tasten: F2 Start. 1 bis 4 die Wörter, 5 die Bonusbuchstaben, mit den Ziffern über den Buchstaben. F3 Restzeit und Punkte, auch im Antwortfenster. F4 die letzte Meldung noch einmal. F1 Hilfe. Tab Spielregeln.</translation>
    </message>
</context>
<context>
    <name>daradazev::MainFormNews</name>
    <message>
        <source>The clock is still running: %1 left. F2 starts a round.</source>
        <translation>Die Uhr läuft noch: %1 übrig. F2 beginnt eine Runde.</translation>
    </message>
    <message>
        <source>Next round.</source>
        <translation>Nächste Runde.</translation>
    </message>
    <message>
        <source>The same words again.</source>
        <translation>Noch einmal dieselben Wörter.</translation>
    </message>
    <message>
        <source>The answer window is still open: its answer counts in this round.</source>
        <translation>Das Antwortfenster ist noch offen: Seine Antwort zählt in dieser Runde.</translation>
    </message>
    <message>
        <source>One minute left.</source>
        <translation>Noch eine Minute.</translation>
    </message>
    <message>
        <source>Ten seconds left.</source>
        <translation>Noch zehn Sekunden.</translation>
    </message>
</context>
<context>
    <name>daradazev::MessageBoxes</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
    </message>
</context>
<context>
    <name>daradazev::RuleTexts</name>
    <message>
        <source>CORRECT</source>
        <translation>RICHTIG</translation>
    </message>
    <message>
        <source>WRONG</source>
        <translation>FALSCH</translation>
    </message>
    <message>
        <source>Would you like to play again?</source>
        <translation>Möchtest du noch einmal spielen?</translation>
    </message>
    <message>
        <source>Would you like to try again?</source>
        <translation>Möchtest du es noch einmal versuchen?</translation>
    </message>
    <message>
        <source>Game Over! Sorry, you ran out of time!</source>
        <translation>Spiel vorbei! Leider ist deine Zeit abgelaufen!</translation>
    </message>
    <message>
        <source>A Perfect Score of 250!!!</source>
        <translation>Volle Punktzahl: 250!!!</translation>
    </message>
    <message>
        <source>So close, yet so far away!</source>
        <translation>So nah und doch so fern!</translation>
    </message>
    <message>
        <source>Congratulations! You now get a chance at the Bonus Round.<byte value="xd"/>
You will have the remaining time left on the timer to complete the Bonus.<byte value="xd"/>
The Bonus scrangle will be shown and the timer will start once you click OK.</source>
        <translation>Glückwunsch! Du darfst jetzt in die Bonusrunde.<byte value="xd"/>
Für den Bonus bleibt dir die restliche Zeit auf der Uhr.<byte value="xd"/>
Der Bonus-Buchstabensalat erscheint und die Uhr läuft weiter, sobald du auf OK klickst.</translation>
    </message>
</context>
<context>
    <name>daradazev::TForm1</name>
    <message>
        <source>Click to Solve</source>
        <translation>Zum Lösen klicken</translation>
    </message>
    <message>
        <source>Web Support Site</source>
        <translation>Support-Seite</translation>
    </message>
    <message>
        <source>Help File</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Time Left: </source>
        <translation>Restzeit: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Click to begin round</source>
        <translation>Klicken, um die Runde zu beginnen</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>Deine Punkte</translation>
    </message>
    <message>
        <source>Overall Score</source>
        <translation>Gesamtpunkte</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Spielregeln</translation>
    </message>
    <message>
        <source>Bonus Round</source>
        <translation>Bonusrunde</translation>
    </message>
    <message>
        <source>Now, unscramble the letters: </source>
        <translation>Buchstaben ordnen: </translation>
    </message>
    <message>
        <source>Phrase: </source>
        <translation>Hinweis: </translation>
    </message>
    <message>
        <source>&lt;Phrase goes here&gt;</source>
        <translation>&lt;Hier steht der Hinweis&gt;</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Your progress could not be read from %1 (%2). The file is kept as it is: this game starts from the first round and cannot be saved.</source>
        <translation>Dein Spielstand ließ sich nicht aus %1 lesen (%2). Die Datei bleibt, wie sie ist: Dieses Spiel beginnt bei der ersten Runde und kann nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>daradazev::TForm7</name>
    <message>
        <source>
Game Play
=-=-=-=-=-=

Daradazev:
--------
&lt;Start Button&gt; = Click to show the 4 scrangled words and begin the round.	
&lt;4 Panels&gt;     = Click any of the 4 Scrangled words to attempt to solve.
&lt;Exit Button&gt;  = Quit without incurring a points penalty.

Bonus Round:
------------
Only by successfully scoring 100 points per round can you advance
to the &apos;Bonus Round&apos;. Once at the Bonus Round you have two options:
  1) Exit from the Main screen to quit without being penalized points.
  2) Attempt to answer. 

The Bonus Round will display scrangled letters (for one or more words),
and a phrase with a clue to the answer.
	
Scoring:
--------
Daradazev:
	 25 points for each correct answer
	-17 points for incorrect answers
                *Note: you must score 100 pts to advance to the Bonus.

Bonus Round:
	 150 points for a correct answer
	-100 points for an incorrect answer</source>
        <translation>
Spielregeln
=-=-=-=-=-=

Daradazev:
--------
&lt;Start-Knopf&gt;  = Zeigt die 4 Buchstabensalate und beginnt die Runde.
&lt;4 Felder&gt;     = Einen der 4 Buchstabensalate anklicken, um ihn zu lösen.
&lt;Ende-Knopf&gt;   = Aufhören, ohne dass Punkte abgezogen werden.

Bonusrunde:
------------
Nur wer in einer Runde 100 Punkte erreicht, kommt in die
„Bonusrunde“. Dort hast du zwei Möglichkeiten:
  1) Im Hauptfenster beenden – ohne Punktabzug.
  2) Eine Antwort wagen.

Die Bonusrunde zeigt einen Buchstabensalat (aus einem oder mehreren
Wörtern) und einen Satz mit einem Hinweis auf die Lösung.
	
Punkte:
--------
Daradazev:
	 25 Punkte für jede richtige Antwort
	-17 Punkte für jede falsche Antwort
                *Beachte: Für den Bonus brauchst du 100 Punkte.

Bonusrunde:
	 150 Punkte für eine richtige Antwort
	-100 Punkte für eine falsche Antwort</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Spielregeln</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
