#pragma once
// The four output formats of squadlens-report. Each writes a whole report of
// already collected tables; none of them fails or throws on odd table texts.

#include "core/season.h"
#include "report/forum_markup.h"
#include "report/report_data.h"

#include <ostream>
#include <string>
#include <string_view>

namespace squadlens::report {

// Aligned UTF-8 columns for reading: the summary strip under the title, the
// three summary pages, then the skills page of every chooser entry, with the
// pages' headers and dates. LF.
void writeText(const ReportData &data, std::ostream &out);

// Exact, for machines: UTF-8, LF. Sections "# pairing" (rows 1 to the last,
// 10 cells), "# rating", "# value", "# salary" (rows 0 to the totals row,
// 5 cells), then "# skills K" for each chooser entry K (rows 0 to 24,
// 4 cells). Cells are joined by TAB.
void writeTsv(const ReportData &data, std::ostream &out);
// With --table overview: only the overview, a line "# overview", its header
// row and a row per pairing row (report/overview_table.h), escaped
// the same way.
void writeOverviewTsv(const ReportData &data, std::ostream &out);
// A cell with backslash, TAB, CR and LF written as \\, \t, \r, \n.
std::string tsvCell(std::string_view utf8Text);
// A Windows-1251 cell as UTF-8 with those escapes, appended to `out`.
void appendTsvCell(std::string &out, std::string_view cp1251Text);

// One table as RFC 4180 CSV, UTF-8, CR LF after every record, header first.
// The pairing table has no header row of its own; it gets one naming its
// ten columns. The overview is written for machines (overview_table.h).
enum class CsvTable { Rating, Value, Salary, Pairing, Overview };
void writeCsv(const ReportData &data, CsvTable table, std::ostream &out);
// The skills table of chooser entry `entry` (rows 0 to 24, 4 cells), as
// the skills page shows it; the entry must be one of the chooser's.
void writeSkillsCsv(const ReportData &data, int entry, std::ostream &out);
// A field, quoted when it holds a comma, a double quote, CR or LF.
std::string csvField(std::string_view utf8Text);
// A text that a spreadsheet would run as a formula (it begins with "=",
// "+", "-", "@", TAB or CR) gets a leading apostrophe, the usual defence;
// numbers such as "-0,5" or "-1.250.000" stay numbers.
std::string defusedCsvText(std::string_view utf8Text);
bool looksLikeNumber(std::string_view utf8Text);

// One standalone UTF-8 page, no external files or scripts: the summary strip
// under the title, the summary tables and every chooser entry's skills table
// painted by the window's cell rules, and bar charts of the paired players'
// rating and value changes.
void writeHtml(const ReportData &data, std::ostream &out);
// One page of the window as a standalone page, for printing it: a summary
// table, or the skills table of chooser entry `entry`.
enum class HtmlPage { Rating, Value, Salary, Skills };
void writeHtmlPage(const ReportData &data, HtmlPage page, int entry, std::ostream &out);
// Text with &, <, >, " and ' written as character references.
std::string htmlEscape(std::string_view utf8Text);
void appendHtmlEscaped(std::string &out, std::string_view utf8Text);

// The text report's parts as a forum post (report/forum_markup.h): the team
// labels in bold, the summary strip, the three summary tables and every
// chooser entry's skills table, each under its caption, changes coloured
// in BBCode as the pages colour them. LF.
void writeForum(const ReportData &data, Markup markup, std::ostream &out);

// The history of a season (squadlens-report --history), each of one
// season's snapshots and the files left out of it, written as it goes: no
// format holds the whole report in memory.
//
// Aligned UTF-8 columns: the squad's figures date by date, then the files
// left out with their reasons. LF.
void writeHistoryText(const Season &season, std::ostream &out);
// Exact, for machines: UTF-8, LF. A line "# history", a header row, then one
// row per player per date (date, id, name, position, rating, value, salary
// and the 24 skills, each exactly as the file holds it, the rating after the
// decimal step, as the tables show it); a line "# left out", a header row
// and one row per file left out (its path and the reason). TAB between
// cells, escaped as writeTsv escapes them.
void writeHistoryTsv(const Season &season, std::ostream &out);
// The same two tables as RFC 4180 CSV (CR LF), an empty record between
// them; texts defused as writeCsv defuses them.
void writeHistoryCsv(const Season &season, std::ostream &out);
// One standalone page with no scripts or outside files: line charts of the
// squad's average rating, total value, total salary and number of players
// over the dates, the squad's figures, every player's first and last date
// with the change between them, a small chart of each player's rating, and
// the files left out.
void writeHistoryHtml(const Season &season, std::ostream &out);

// The season's ranking of progress (squadlens-report --history --table
// progress, core/season_progress.h): every player of the season, the one
// who gained the most skill points first (ties in order of first
// appearance), with his position and line, his dates in the squad, the
// weeks from his first to his last, the skill points he gained and lost
// (each date against his date before), his rating's change from his first
// date to his last in the rating table's format ("n/a" when either is no
// number) and the points he gained per week (two decimals; 0 for a player of
// one date).
//
// Aligned UTF-8 columns under the club's heading. LF.
void writeProgressText(const Season &season, std::ostream &out);
// A line "# progress", a header row, a row per player; TAB between cells,
// escaped as writeTsv escapes them. LF.
void writeProgressTsv(const Season &season, std::ostream &out);
// The same rows as RFC 4180 CSV (CR LF), texts defused as writeCsv does.
void writeProgressCsv(const Season &season, std::ostream &out);
// One standalone page with the table, its changes painted as the history's
// player table paints them.
void writeProgressHtml(const Season &season, std::ostream &out);

} // namespace squadlens::report
