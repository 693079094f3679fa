<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Export</name>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>Таблица CSV: РУ (*.csv)</source>
        <translation>CSV table: rating (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV: стоимость (*.csv)</source>
        <translation>CSV table: value (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV: зарплаты (*.csv)</source>
        <translation>CSV table: salaries (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV: пары игроков (*.csv)</source>
        <translation>CSV table: pairing of players (*.csv)</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Нет сравнения: выберите файлы на начало и на конец периода</source>
        <translation>Nothing compared yet: choose the files for the start and the end of the period</translation>
    </message>
    <message>
        <source>Сравнение остановлено ошибкой: отчёт не составить</source>
        <translation>The comparison was stopped by an error: no report can be made</translation>
    </message>
    <message>
        <source>Таблица CSV: обзор (*.csv)</source>
        <translation>CSV table: overview (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV: скиллы игрока (*.csv)</source>
        <translation>CSV table: the player&apos;s skills (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Таблица TSV (*.tsv)</source>
        <translation>TSV table (*.tsv)</translation>
    </message>
    <message>
        <source>Выберите игрока: его таблица скиллов и сохраняется</source>
        <translation>Choose a player: his skills table is what is saved</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Копировать для форума</source>
        <translation>Copy for a forum</translation>
    </message>
</context>
<context>
    <name>OverviewModel</name>
    <message>
        <source>Метки</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vantor Squadlens - ВФМ &quot;Вантор&quot;</source>
        <translation>Vantor Squadlens - OFM &quot;Vantor&quot;</translation>
    </message>
    <message>
        <source>Файлы для Билда (*.zip,*.dat) (*.dat *.zip)</source>
        <translation>Team files (*.zip,*.dat) (*.dat *.zip)</translation>
    </message>
    <message>
        <source>Выбрать файл на начало периода (Ctrl+O)</source>
        <translation>Choose the file at the start of the period (Ctrl+O)</translation>
    </message>
    <message>
        <source>Выбрать файл на конец периода (Ctrl+Shift+O)</source>
        <translation>Choose the file at the end of the period (Ctrl+Shift+O)</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Скиллы</source>
        <translation>Skills</translation>
    </message>
    <message>
        <source>РУ</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Зарплаты</source>
        <translation>Salaries</translation>
    </message>
    <message>
        <source>Составы</source>
        <translation>Squads</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Следующая страница: Ctrl+Tab или Ctrl+PgDn; предыдущая: Ctrl+Shift+Tab или Ctrl+PgUp; «О программе»: F1</source>
        <translation>Next page: Ctrl+Tab or Ctrl+PgDn; previous: Ctrl+Shift+Tab or Ctrl+PgUp; About: F1</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Сохранить сравнение как страницу HTML, таблицу CSV или текст (Ctrl+S)</source>
        <translation>Save the comparison as an HTML page, a CSV table or text (Ctrl+S)</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Напечатать страницу или сохранить её в PDF (Ctrl+P)</source>
        <translation>Print the page or save it as PDF (Ctrl+P)</translation>
    </message>
    <message>
        <source>Обзор</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Нет истории: откройте папку со снимками состава (Ctrl+H)</source>
        <translation>No history: open a folder of squad snapshots (Ctrl+H)</translation>
    </message>
    <message>
        <source>Поменять местами</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Файл на конец периода сделать файлом на начало, и наоборот, и сравнить снова (Ctrl+Shift+X)</source>
        <translation>Make the end-of-period file the start-of-period file and the other way round, and compare again (Ctrl+Shift+X)</translation>
    </message>
    <message>
        <source>Выбрать файл на начало периода…</source>
        <translation>Choose the start-of-period file…</translation>
    </message>
    <message>
        <source>Выбрать файл на конец периода…</source>
        <translation>Choose the end-of-period file…</translation>
    </message>
    <message>
        <source>Заметка и метки игрока</source>
        <translation>Player&apos;s note and tags</translation>
    </message>
    <message>
        <source>Заметка и метки выбранного игрока под страницей «Скиллы» (Ctrl+E)</source>
        <translation>The note and tags of the player chosen, under the Skills page (Ctrl+E)</translation>
    </message>
    <message>
        <source>Начать новую библиотеку заметок…</source>
        <translation>Start a new library of notes…</translation>
    </message>
    <message>
        <source>Библиотека заметок %1 записана более новой версией программы.</source>
        <translation>The library of notes %1 was written by a newer version of the program.</translation>
    </message>
    <message>
        <source>Библиотека заметок %1 повреждена или это не библиотека (%2).</source>
        <translation>The library of notes %1 is damaged or is not a library (%2).</translation>
    </message>
    <message>
        <source>Библиотеку заметок %1 не удалось открыть (%2).</source>
        <translation>The library of notes %1 could not be opened (%2).</translation>
    </message>
    <message>
        <source>Файл оставлен как есть; программа работает без заметок. Чтобы начать новую библиотеку, выберите «Начать новую библиотеку заметок…» в меню окна (правая кнопка мыши).</source>
        <translation>The file is left as it is; the program works without notes. To start a new library, choose “Start a new library of notes…” in the window&apos;s menu (the right mouse button).</translation>
    </message>
    <message>
        <source>Начать новую, пустую библиотеку заметок? Нынешняя будет отложена рядом как «library.sqlite.broken-ДАТА»; её заметки в окне больше не показываются.</source>
        <translation>Start a new, empty library of notes? The present one will be set aside beside it as “library.sqlite.broken-DATE”; its notes are no longer shown in the window.</translation>
    </message>
    <message>
        <source>Начать новую библиотеку заметок? Старый файл будет отложен рядом как «library.sqlite.broken-ДАТА», не удалён.</source>
        <translation>Start a new library of notes? The old file will be set aside beside it as “library.sqlite.broken-DATE”, not deleted.</translation>
    </message>
    <message>
        <source>Начата новая библиотека заметок. Старый файл отложен: %1</source>
        <translation>A new library of notes was started. The old file was set aside: %1</translation>
    </message>
    <message>
        <source>Нет игроков для сравнения: выберите их в «Обзоре» (Ctrl+Shift+P)</source>
        <translation>No players to compare: select them in the Overview (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source> игроки</source>
        <translation> players</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>Сравнение игроков: выделите их в «Обзоре» и нажмите Ctrl+Shift+P</source>
        <translation>Players side by side: select them in the Overview and press Ctrl+Shift+P</translation>
    </message>
    <message>
        <source>Сравнить игроков</source>
        <translation>Compare players</translation>
    </message>
    <message>
        <source>Выделенные игроки (от двух до четырёх, Ctrl+щелчок) рядом на странице «Сравнение игроков» (Ctrl+Shift+P)</source>
        <translation>The selected players (two to four, Ctrl+click) side by side on the Players side by side page (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>Рядом встают от двух до четырёх игроков, а выделено %1. Снимите выделение с лишних (Ctrl+щелчок) и повторите (Ctrl+Shift+P).</source>
        <translation>Two to four players can stand side by side, and %1 are selected. Deselect the extra ones (Ctrl+click) and try again (Ctrl+Shift+P).</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::AboutPage</name>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Цвета таблиц: &lt;span style=&quot;color:#008000&quot;&gt;зелёный&lt;/span&gt; — новичок клуба, &lt;span style=&quot;color:#ff0000&quot;&gt;красный&lt;/span&gt; — покинул клуб; &lt;span style=&quot;background:#baf0b3&quot;&gt;&amp;nbsp;бледно-зелёный&amp;nbsp;&lt;/span&gt; фон — изменение в пользу клуба (рост РУ, стоимости, скилла, снижение зарплаты), &lt;span style=&quot;background:#ffb0b0&quot;&gt;&amp;nbsp;бледно-красный&amp;nbsp;&lt;/span&gt; — не в его пользу. Скиллы: &lt;span style=&quot;color:#008000&quot;&gt;зелёный&lt;/span&gt; — важный для позиции, &lt;span style=&quot;color:#0000ff&quot;&gt;синий&lt;/span&gt; — полезный, &lt;span style=&quot;color:#ff0000&quot;&gt;красный&lt;/span&gt; — малозначимый.</source>
        <translation>Colours of the tables: &lt;span style=&quot;color:#008000&quot;&gt;green&lt;/span&gt;, a newcomer; &lt;span style=&quot;color:#ff0000&quot;&gt;red&lt;/span&gt;, a player who left; a &lt;span style=&quot;background:#baf0b3&quot;&gt;&amp;nbsp;pale green&amp;nbsp;&lt;/span&gt; background, a change good for the club (a rise of rating, value or a skill, a fall of salary); &lt;span style=&quot;background:#ffb0b0&quot;&gt;&amp;nbsp;pale red&amp;nbsp;&lt;/span&gt;, one bad for it. Skills: &lt;span style=&quot;color:#008000&quot;&gt;green&lt;/span&gt;, key for the position; &lt;span style=&quot;color:#0000ff&quot;&gt;blue&lt;/span&gt;, useful; &lt;span style=&quot;color:#ff0000&quot;&gt;red&lt;/span&gt;, minor.</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::CandidatesModel</name>
    <message>
        <source>%1, %2 (ID %3)</source>
        <translation>%1, %2 (ID %3)</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::HistoryPage</name>
    <message>
        <source>Папка со снимками команды</source>
        <translation>Folder of the team snapshots</translation>
    </message>
    <message>
        <source>Открыть папку…</source>
        <translation>Open folder…</translation>
    </message>
    <message>
        <source>Загрузить сезон: папку со снимками команды, файлы .dat и .zip (Ctrl+H). Папку или файлы можно и перетащить на страницу</source>
        <translation>Load a season: a folder of team snapshots, .dat and .zip files (Ctrl+H). A folder or files can also be dropped on the page</translation>
    </message>
    <message>
        <source>Загрузка: %v из %m</source>
        <translation>Loading: %v of %m</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Остановить загрузку сезона</source>
        <translation>Stop loading the season</translation>
    </message>
    <message>
        <source>Даты</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Squad</translation>
    </message>
    <message>
        <source>Откройте папку со снимками команды или перетащите на страницу её или файлы .dat и .zip.</source>
        <translation>Open a folder of team snapshots, or drop it or .dat and .zip files on the page.</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Игроков</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Средний РУ</source>
        <translation>Average rating</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Зарплаты</source>
        <translation>Salaries</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Выберите две даты (Ctrl+щелчок), чтобы сравнить их снимки</source>
        <translation>Select two dates (Ctrl+click) to compare their snapshots</translation>
    </message>
    <message>
        <source>Сравнить выбранные</source>
        <translation>Compare selected</translation>
    </message>
    <message>
        <source>Сравнить снимки двух выбранных дат: более ранний — начало периода</source>
        <translation>Compare the snapshots of the two selected dates: the earlier one is the start of the period</translation>
    </message>
    <message>
        <source>Почему не вошёл</source>
        <translation>Why it was left out</translation>
    </message>
    <message>
        <source>Имя или номер</source>
        <translation>Name or id</translation>
    </message>
    <message>
        <source>Найти игрока по части имени или по началу номера (id)</source>
        <translation>Find a player by a part of his name or the start of his id</translation>
    </message>
    <message>
        <source>Все позиции</source>
        <translation>All positions</translation>
    </message>
    <message>
        <source>Вратари</source>
        <translation>Goalkeepers</translation>
    </message>
    <message>
        <source>Защитники</source>
        <translation>Defenders</translation>
    </message>
    <message>
        <source>Полузащитники</source>
        <translation>Midfielders</translation>
    </message>
    <message>
        <source>Нападающие</source>
        <translation>Forwards</translation>
    </message>
    <message>
        <source>Только игроки одной группы позиций</source>
        <translation>Only the players of one position group</translation>
    </message>
    <message>
        <source>Поз.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Дат</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Выберите игрока в списке</source>
        <translation>Choose a player in the list</translation>
    </message>
    <message>
        <source>РУ</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Зарплата</source>
        <translation>Salary</translation>
    </message>
    <message>
        <source>Скиллы</source>
        <translation>Skills</translation>
    </message>
    <message>
        <source>Общая стоимость</source>
        <translation>Total value</translation>
    </message>
    <message>
        <source>Общая зарплата</source>
        <translation>Total salary</translation>
    </message>
    <message>
        <source>Игроков в составе</source>
        <translation>Players in the squad</translation>
    </message>
    <message>
        <source>Загрузка сезона отменена.</source>
        <translation>Loading the season was cancelled.</translation>
    </message>
    <message>
        <source>Не вошли в сезон, файлов: %1 (ниже)</source>
        <translation>Files left out of the season: %1 (below)</translation>
    </message>
    <message>
        <source>Здесь нет файлов команды (.dat, .zip).</source>
        <translation>There are no team files (.dat, .zip) here.</translation>
    </message>
    <message>
        <source>Ни один файл не вошёл в сезон: причины в списке.</source>
        <translation>No file went into the season: the reasons are in the list.</translation>
    </message>
    <message>
        <source>«%1» (%2): снимков %3, с %4 по %5.</source>
        <translation>“%1” (%2): %3 snapshots, from %4 to %5.</translation>
    </message>
    <message>
        <source>Не вошли файлов: %1.</source>
        <translation>Files left out: %1.</translation>
    </message>
    <message>
        <source>%1, %2 (номер %3)
в составе %4 из %5 дат, с %6 по %7</source>
        <translation>%1, %2 (id %3)
in the squad at %4 of %5 dates, from %6 to %7</translation>
    </message>
    <message>
        <source>В папке файлы нескольких клубов: выберите, чей сезон показать</source>
        <translation>The folder holds several clubs&apos; files: choose whose season to show</translation>
    </message>
    <message>
        <source>Прогресс</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Рейтинг сезона</source>
        <translation>Season ranking</translation>
    </message>
    <message>
        <source>Скиллы, РУ, стоимость и зарплата игрока по датам с изменением к прошлой дате; рост и падение скиллов команды по линиям</source>
        <translation>A player&apos;s skills, rating, value and salary date by date with the change since his date before; the squad&apos;s skill points gained and lost by line</translation>
    </message>
    <message>
        <source>Все игроки сезона: сколько очков скиллов набрал и потерял каждый</source>
        <translation>Every player of the season: the skill points each one gained and lost</translation>
    </message>
    <message>
        <source>С ростом: игроков, у которых вырос хоть один скилл; рост и падение: сумма очков скиллов, каждый игрок против своей прошлой даты в составе</source>
        <translation>With a rise: players with at least one skill risen; gained and lost: the sum of skill points, each player against his previous date in the squad</translation>
    </message>
    <message>
        <source>Команда по датам</source>
        <translation>The squad by date</translation>
    </message>
    <message>
        <source>Все линии</source>
        <translation>All lines</translation>
    </message>
    <message>
        <source>Прочие</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Только игроки одной линии (по позиции на последней дате)</source>
        <translation>Only the players of one line (by their position at their last date)</translation>
    </message>
    <message>
        <source>Щелчок по заголовку упорядочивает игроков по столбцу, ещё один — в обратном порядке. Двойной щелчок по игроку (или Enter) открывает его прогресс</source>
        <translation>A click on a header sorts the players by its column, another one the other way round. A double click on a player (or Enter) opens his progress</translation>
    </message>
    <message>
        <source>Выберите игрока на вкладке «Игрок» или в рейтинге сезона</source>
        <translation>Choose a player on the &quot;Player&quot; tab or in the season ranking</translation>
    </message>
    <message>
        <source>%1, %2 (номер %3)</source>
        <translation>%1, %2 (number %3)</translation>
    </message>
    <message>
        <source>Откройте сезон</source>
        <translation>Open a season</translation>
    </message>
    <message>
        <source>Игроков: %1</source>
        <translation>Players: %1</translation>
    </message>
    <message>
        <source>Рейтинг не построен</source>
        <translation>No ranking built</translation>
    </message>
    <message>
        <source>Рейтинг строится…</source>
        <translation>Building the ranking…</translation>
    </message>
    <message>
        <source>Команда по датам: строится…</source>
        <translation>The squad by date: being built…</translation>
    </message>
    <message>
        <source>«%1» (%2), файлов: %3</source>
        <translation>&quot;%1&quot; (%2), files: %3</translation>
    </message>
    <message>
        <source>прогресс</source>
        <translation>progress</translation>
    </message>
    <message>
        <source>рейтинг</source>
        <translation>ranking</translation>
    </message>
    <message>
        <source>Выберите игрока: его прогресс и сохраняется</source>
        <translation>Choose a player: his progress is what is saved</translation>
    </message>
    <message>
        <source>Таблица ещё строится: сохраните её, когда она появится</source>
        <translation>The table is still being built: save it once it is shown</translation>
    </message>
    <message>
        <source>Таблица не построена</source>
        <translation>The table is not built</translation>
    </message>
    <message>
        <source>Сохранить таблицу: страница HTML или таблица CSV (Ctrl+S)</source>
        <translation>Save the table as an HTML page or a CSV table (Ctrl+S)</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::NotesEditor</name>
    <message>
        <source>Заметка: продать летом, на аренду, следить…</source>
        <translation>Note: sell in summer, loan out, watch…</translation>
    </message>
    <message>
        <source>Метки через запятую</source>
        <translation>Tags, separated by commas</translation>
    </message>
    <message>
        <source>Метки игрока через запятую, например: продать, аренда</source>
        <translation>The player&apos;s tags, separated by commas, for example: sell, loan</translation>
    </message>
    <message>
        <source>Метки:</source>
        <translation>Tags:</translation>
    </message>
    <message>
        <source>Библиотека заметок не открыта: заметки недоступны</source>
        <translation>The library of notes is not open: no notes can be shown or written</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::OverviewPage</name>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>вратари</source>
        <translation>goalkeepers</translation>
    </message>
    <message>
        <source>защитники</source>
        <translation>defenders</translation>
    </message>
    <message>
        <source>полузащитники</source>
        <translation>midfielders</translation>
    </message>
    <message>
        <source>нападающие</source>
        <translation>forwards</translation>
    </message>
    <message>
        <source>прочие</source>
        <translation>others</translation>
    </message>
    <message>
        <source>Только одна линия: вратари, защитники, полузащитники, нападающие или прочие позиции; названия скиллов в шапке тогда окрашены по их важности для линии</source>
        <translation>One line only: goalkeepers, defenders, midfielders, forwards or other positions; the skill names in the header are then coloured by their weight for that line</translation>
    </message>
    <message>
        <source>только изменения</source>
        <translation>changes only</translation>
    </message>
    <message>
        <source>от </source>
        <translation>from </translation>
    </message>
    <message>
        <source>Показать только игроков, у которых РУ или какой-нибудь скилл изменился хотя бы на столько (в любую сторону); 0 — всех</source>
        <translation>Show only the players whose rating or some skill changed by at least this much (either way); 0 shows all</translation>
    </message>
    <message>
        <source>Щелчок по заголовку упорядочивает строки по столбцу, ещё один — в обратном порядке. Двойной щелчок по игроку (или Enter) открывает его скиллы</source>
        <translation>A click on a header sorts the rows by its column, another click the other way round. A double click on a player (or Enter) opens his skills</translation>
    </message>
    <message>
        <source>Скрыть игроков, у которых не изменились ни РУ, ни стоимость, ни зарплата, ни позиция, ни один скилл (ушедших и пришедших тоже)</source>
        <translation>Hide the players whose rating, value, salary, position and skills all stayed as they were (and those who left or joined)</translation>
    </message>
    <message>
        <source>Имя, ID, #метка</source>
        <translation>Name, ID, #tag</translation>
    </message>
    <message>
        <source>Найти игроков по части имени (большие и малые буквы, ё и е не различаются), номера (ID) или заметки; #метка — только игроки с этой меткой</source>
        <translation>Find players by part of their name (capitals and small letters alike, ё as е), of their number (ID) or of their note; #tag: only the players with that tag</translation>
    </message>
    <message>
        <source>продать, аренда</source>
        <translation>sell, loan</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::PlayerCard</name>
    <message>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>РУ</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Зарплата</source>
        <translation>Salary</translation>
    </message>
    <message>
        <source>Сумма скиллов</source>
        <translation>Skill sum</translation>
    </message>
    <message>
        <source>РУ за сезон</source>
        <translation>Rating over the season</translation>
    </message>
    <message>
        <source>Сумма скиллов за сезон</source>
        <translation>Skill sum over the season</translation>
    </message>
    <message>
        <source>Игрок не выбран</source>
        <translation>No player chosen</translation>
    </message>
    <message>
        <source>ID %1</source>
        <translation>ID %1</translation>
    </message>
    <message>
        <source>Сравнить с…</source>
        <translation>Compare with…</translation>
    </message>
    <message>
        <source>Поставить игрока рядом с одним–тремя другими на странице «Сравнение игроков»</source>
        <translation>Set the player beside one to three others on the Players side by side page</translation>
    </message>
    <message>
        <source>Копировать для форума</source>
        <translation>Copy for a forum</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::PlayerProgressModel</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>РУ</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Зарплата</source>
        <translation>Salary</translation>
    </message>
    <message>
        <source>Апов</source>
        <translation>Ups</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::PlayersChooser</name>
    <message>
        <source>Сравнить с…</source>
        <translation>Compare with…</translation>
    </message>
    <message>
        <source>Отметьте от одного до трёх игроков (щелчок или пробел):</source>
        <translation>Tick one to three players (a click or Space):</translation>
    </message>
    <message>
        <source>Часть имени или ID</source>
        <translation>Part of a name or an ID</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Не больше трёх: на странице четыре игрока. Снимите отметку с другого игрока.</source>
        <translation>Three at most: the page holds four players. Untick another player first.</translation>
    </message>
    <message>
        <source>Отмечено: %1 из %2</source>
        <translation>Ticked: %1 of %2</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::PlayersPage</name>
    <message>
        <source>Лучшее значение каждой строки — жирным и цветом; у зарплаты лучшая — меньшая. Ctrl+C копирует строки, Ctrl+Shift+C — для форума</source>
        <translation>The best value of each row is bold and coloured; the best salary is the lowest. Ctrl+C copies rows, Ctrl+Shift+C for a forum</translation>
    </message>
    <message>
        <source>РУ за сезон</source>
        <translation>Rating over the season</translation>
    </message>
    <message>
        <source>Сравнение игроков</source>
        <translation>Players side by side</translation>
    </message>
    <message>
        <source>Сравнение игроков: %1, %2 – %3</source>
        <translation>Players side by side: %1, %2 – %3</translation>
    </message>
    <message>
        <source>Выберите от двух до четырёх игроков: в «Обзоре» — Ctrl+щелчком по строкам, затем «Сравнить игроков» (Ctrl+Shift+P); или кнопкой «Сравнить с…» в карточке игрока на странице «Скиллы».</source>
        <translation>Choose two to four players: in the Overview, Ctrl+click their rows, then Compare players (Ctrl+Shift+P); or use Compare with… on a player&apos;s card on the Skills page.</translation>
    </message>
    <message>
        <source>Сравнение игроков (%1) с %2 по %3. Лучшее значение каждой строки — жирным и цветом.</source>
        <translation>Players side by side (%1), from %2 to %3. The best value of each row is bold and coloured.</translation>
    </message>
    <message>
        <source>Скиллы на конец периода</source>
        <translation>Skills at the end of the period</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::RankingModel</name>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Поз.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Дат</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>С</source>
        <translation>From</translation>
    </message>
    <message>
        <source>По</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Недель</source>
        <translation>Weeks</translation>
    </message>
    <message>
        <source>Рост скиллов</source>
        <translation>Skill points gained</translation>
    </message>
    <message>
        <source>Падение скиллов</source>
        <translation>Skill points lost</translation>
    </message>
    <message>
        <source>Прогресс РУ</source>
        <translation>Rating change</translation>
    </message>
    <message>
        <source>В неделю</source>
        <translation>Per week</translation>
    </message>
    <message>
        <source>Вр.</source>
        <translation>GK</translation>
    </message>
    <message>
        <source>Защ.</source>
        <translation>Def.</translation>
    </message>
    <message>
        <source>Полуз.</source>
        <translation>Mid.</translation>
    </message>
    <message>
        <source>Нап.</source>
        <translation>Fwd.</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::RecentFilesMenu</name>
    <message>
        <source>Недавние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation>Clear the list</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::RosterPage</name>
    <message>
        <source>Таблица в разработке</source>
        <translation>Table in progress</translation>
    </message>
    <message>
        <source>- Покинул команду</source>
        <translation>- Left the team</translation>
    </message>
    <message>
        <source>- Новоприбывший</source>
        <translation>- Newcomer</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SeasonLoader</name>
    <message>
        <source>Сезон не загружен: неизвестная ошибка</source>
        <translation>The season was not loaded: an unknown error</translation>
    </message>
    <message>
        <source>Недостаточно памяти, чтобы загрузить сезон</source>
        <translation>Not enough memory to load the season</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SideBySideModel</name>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>РУ</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Зарплата</source>
        <translation>Salary</translation>
    </message>
    <message>
        <source>%1 на %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>%1: изменение</source>
        <translation>%1: change</translation>
    </message>
    <message>
        <source>Сумма скиллов</source>
        <translation>Skill sum</translation>
    </message>
    <message>
        <source>Метки</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Лучшее значение в строке</source>
        <translation>The best value of the row</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SkillsPage</name>
    <message>
        <source>Выбрать игрока:</source>
        <translation>Player:</translation>
    </message>
    <message>
        <source>Игрок (предыдущий и следующий: PgUp и PgDn или Alt+↑ и Alt+↓)</source>
        <translation>Player (previous and next: PgUp and PgDn or Alt+↑ and Alt+↓)</translation>
    </message>
    <message>
        <source>Бледно-зелёный фон: скилл вырос</source>
        <translation>Pale green: the skill rose</translation>
    </message>
    <message>
        <source>Бледно-красный фон: скилл упал</source>
        <translation>Pale red: the skill fell</translation>
    </message>
    <message>
        <source>Зелёный: важный скилл для позиции игрока</source>
        <translation>Green: a key skill for the player&apos;s position</translation>
    </message>
    <message>
        <source>Синий: полезный скилл для позиции игрока</source>
        <translation>Blue: a useful skill for the player&apos;s position</translation>
    </message>
    <message>
        <source>Красный: малозначимый скилл для позиции игрока</source>
        <translation>Red: a minor skill for the player&apos;s position</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SquadProgressModel</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Вр.</source>
        <translation>GK</translation>
    </message>
    <message>
        <source>Защ.</source>
        <translation>Def.</translation>
    </message>
    <message>
        <source>Полуз.</source>
        <translation>Mid.</translation>
    </message>
    <message>
        <source>Нап.</source>
        <translation>Fwd.</translation>
    </message>
    <message>
        <source>Прочие</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>с ростом</source>
        <translation>with a rise</translation>
    </message>
    <message>
        <source>рост</source>
        <translation>gained</translation>
    </message>
    <message>
        <source>падение</source>
        <translation>lost</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SummaryPage</name>
    <message>
        <source>Бледно-зелёный фон: зарплата снизилась — в пользу клуба</source>
        <translation>Pale green: the salary fell, good for the club</translation>
    </message>
    <message>
        <source>Бледно-зелёный фон: рост — в пользу клуба</source>
        <translation>Pale green: a rise, good for the club</translation>
    </message>
    <message>
        <source>Бледно-красный фон: зарплата выросла — не в пользу клуба</source>
        <translation>Pale red: the salary rose, bad for the club</translation>
    </message>
    <message>
        <source>Бледно-красный фон: снижение — не в пользу клуба</source>
        <translation>Pale red: a fall, bad for the club</translation>
    </message>
    <message>
        <source>Зелёный: игрок пришёл в клуб за период</source>
        <translation>Green: the player joined the club during the period</translation>
    </message>
    <message>
        <source>Красный: игрок ушёл из клуба за период</source>
        <translation>Red: the player left the club during the period</translation>
    </message>
    <message>
        <source>Щелчок по заголовку упорядочивает игроков по столбцу, второй — в обратном порядке, третий возвращает порядок сравнения. Двойной щелчок по игроку открывает его карточку</source>
        <translation>A click on a header sorts the players by its column, a second one the other way round, a third brings back the comparison&apos;s order. A double click on a player opens his card</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::SummaryStripLabel</name>
    <message>
        <source>Игроков: %1 · выросли %2, упали %3, без изменений %4 · ушли %5, пришли %6</source>
        <translation>Players: %1 · rose %2, fell %3, unchanged %4 · left %5, joined %6</translation>
    </message>
    <message>
        <source>Скиллы: %1 / %2 · РУ по линиям: GK %3, защ. %4, полуз. %5, нап. %6</source>
        <translation>Skills: %1 / %2 · Rating by line: GK %3, def. %4, mid. %5, fwd. %6</translation>
    </message>
    <message>
        <source>Сводка по составу: игроки в обоих файлах и сколько из них выросли, упали и остались при своём РУ; ушедшие и пришедшие; сумма роста и падения скиллов; средний прирост РУ по линиям</source>
        <translation>The squad at a glance: the players in both files and how many of them rose, fell or kept their rating; those who left and joined; the skill points gained and lost; the mean rating change of each line</translation>
    </message>
    <message>
        <source>Сравнение остановлено ошибкой: %1</source>
        <translation>The comparison stopped on an error: %1</translation>
    </message>
    <message>
        <source>Сводка по составу считается…</source>
        <translation>Summing the squad up…</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::TitleBlock</name>
    <message>
        <source>программа для сравнения и анализа роста игроков и общего развития</source>
        <translation>a program to compare and analyse the growth of the players and the development</translation>
    </message>
    <message>
        <source>футбольного клуба в виртуальном футбольном менеджере F-Vantor</source>
        <translation>of a football club in the online football manager F-Vantor</translation>
    </message>
    <message>
        <source>версия 1.0</source>
        <translation>version 1.0</translation>
    </message>
</context>
<context>
    <name>squadlens::ui::WindowChoices</name>
    <message>
        <source>Оформление</source>
        <translation>Colour scheme</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>Светлое</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Тёмное</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Разметка для форума</source>
        <translation>Forum markup</translation>
    </message>
    <message>
        <source>BBCode (форум)</source>
        <translation>BBCode (forum)</translation>
    </message>
    <message>
        <source>Markdown (чат)</source>
        <translation>Markdown (chat)</translation>
    </message>
</context>
</TS>
