// orvix-rescomp: compiles resource scripts into the language bundles
// (platform/ResourceBundle.h has the bundle's layout, platform/ResTemplates.h the templates').
//
//   orvix-rescomp -o OUTPUT [-I DIR]... SCRIPT.rc... [--check-ids HEADER SOURCE...]...
//
// A script that starts with "LANGUAGES ENG, CHI" is the one source of its resources in every
// language named: the compiler writes one bundle per language, OUTPUT_ENG and OUTPUT_CHI. In it
//   T("Hot Keys", "热键")   a text, one per language in the order of the LANGUAGES line; a plain
//                          literal in a text's place may hold no letters ("" or "...")
//   ... 7, 7, 96, 10 CHI(7, 7, 110, 10)   after a control or a dialog's x, y, cx, cy: that
//                          language's geometry; after FONT: that language's font arguments
// Every script of a run names the same languages. Scripts without a LANGUAGES line make one
// bundle, OUTPUT.
//
// Scripts are UTF-8. Understood:
//   #include "file"   a header contributes its ids (its own includes are skipped), another
//                     script is compiled in place; other # lines are skipped. The ids of a header: "#define NAME number", the
//                     enumerators of "enum ... : UINT { NAME = number, NEXT, ... }" and
//                     "constexpr UINT NAME = number;". IdRangeFirst and IdRangeLast declare the
//                     range every other id of that header lies in, and make the scripts beside
//                     it a family's: they name their ids, never number them. A name defined
//                     twice with different numbers fails.
//   STRINGTABLE       BEGIN ID "text" ... END; adjacent literals join, "" stands for one quote
//   id DIALOG / DIALOGEX x, y, cx, cy   with STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS, then the
//                     controls: CONTROL and the short forms LTEXT, RTEXT, CTEXT, EDITTEXT, COMBOBOX,
//                     LISTBOX, SCROLLBAR, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CHECKBOX,
//                     AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, STATE3, AUTO3STATE, ICON
//   id MENU           POPUP "text" [options] BEGIN ... END, MENUITEM "text", id [options],
//                     MENUITEM SEPARATOR; options CHECKED GRAYED INACTIVE MENUBREAK MENUBARBREAK HELP
//   id ACCELERATORS   event, id [, VIRTKEY | ASCII] [, NOINVERT] [, ALT] [, SHIFT] [, CONTROL]
//   id TOOLBAR width, height  BEGIN BUTTON id | SEPARATOR ... END
//   id ICON "f.png", id BITMAP "f.png"   a PNG file beside the script, stored as it is
//   LANGUAGE a, b     skipped
// Numbers are decimal or 0x hexadecimal; names are the headers' ids, the window-style names and
// the virtual-key names. Style expressions join terms with | (+ and - for numbers); "NOT X"
// takes X away, also from a short form's default style.
//
// --check-ids HEADER SOURCE...: every id of HEADER that the sources name must exist in the
// templates of the scripts beside HEADER: an IDD_/Idd name a dialog, an IDM_/IDR_/Idm name a
// template, an IDC_/ID_/Idc name a control or command, an IDS_/Ids name a text of every language.
// Ids marked "[runtime]" in their line's comment are made by the code and are not checked.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "platform/ResTemplates.h"
#include "platform/ResourceBundle.h"
#include "platform/VirtualKeys.h"

namespace {

// The limit is 4194304 bytes. Image compares the file's size with it before reading, so a file of
// exactly that size is still taken and a larger one is refused without being loaded.
constexpr qsizetype kMaxImageFile = 4 * 1024 * 1024;

// The kind matters as much as the text: a String token whose text is END must not close a block,
// so the matching functions look at both. The line number serves error messages and also the
// grammar, since Overrides only accepts a language's values on the line of the token before them.
struct Token {
    enum Kind { Word, String, Punct } kind = Word;
    QString text;
    int line = 0;
    bool translated = false; // a text of a T(...)
};

// A value of a script expression: the bits set and the bits taken away by NOT.
struct Value {
    // Signed and wider than the 32-bit fields it ends up in, so that differences and negative
    // coordinates survive until the caller narrows them: -1 stays -1 for a qint16 coordinate and
    // becomes 0xFFFFFFFF as a quint32 id.
    qint64 value = 0;
    // Kept beside the value instead of only being applied to it, because a caller may have default
    // bits of its own to clear. "NOT WS_TABSTOP" alone gives value 0 and this mask, and Control
    // then takes the bit out of the short form's default style.
    quint32 notMask = 0;
};

// A parsed argument: a number expression or a text.
struct Arg {
    // Says which members count: with a text, text and untranslated are filled in and value stays
    // zero; otherwise value holds the number, unless unknown is set.
    bool isText = false;
    QString text;
    Value value;
    QString word;         // the single name the argument was, if it was one
    bool unknown = false; // a single name that names no value (a class or option name)
    bool untranslated = false; // a text with letters written once in a script of languages
};

// Where an id of a header is defined.
struct Definition {
    // The header beside it is compared by canonical path in CheckIds, so that a check covers the
    // ids of its own header and not those of another header that a script also included.
    quint32 value = 0;
    QString where; // file:line
    QString header;
    bool runtime = false;
};

// One object builds the bundle of one language. Names, definitions and entries pile up over the
// scripts of a run, while m_file, m_langs, m_tokens and m_pos describe the file at hand and change
// with it. The parsing methods return false after recording an error, and their callers pass that
// up at once, so a failed object is not used further.
struct Compiler {
    QStringList includeDirs;
    // Holds the same keys as definitions; DefineName writes both together. This map answers
    // lookups in expressions, the other one keeps where an id came from for messages and for
    // CheckIds.
    std::map<QString, quint32> names;
    std::map<QString, Definition> definitions;
    // Empty until a script names its languages in the first run; main presets it for the later
    // runs, so there the scripts are compared with the list the first run found.
    QStringList languages; // of the run, from the first script that names them
    QString languagesFrom;
    QString lang;          // the language this run builds; empty for scripts without languages
    QString neutralScript; // a script without LANGUAGES, while others have them
    // What the check of ids needs: each template's and control's script.
    std::map<std::pair<quint16, quint32>, QString> entryFiles;
    // Filled from dialog controls, menu items, accelerator commands and toolbar buttons alike, so
    // a command that appears only as a shortcut or a button still counts as existing when CheckIds
    // looks for it.
    std::map<QString, std::set<quint32>> controlsByFile;
    // The current script's languages.
    QStringList m_langs;
    // Canonical paths, so a header reached from two scripts, or by two spellings of its path, is
    // read once in a run.
    std::set<QString> m_readHeaders;
    std::set<QString> m_familyDirs; // folders of the headers that declare an id range
    // Separate from names, so that a header may define a style or key name itself: DefineName
    // looks for clashes among definitions only, and NameValue asks the headers' names first.
    std::map<QString, quint32> builtins;
    // Keyed by type and id together, so a dialog and a menu may share a number. The map's order is
    // by type, then id, whatever the order of the scripts.
    std::map<std::pair<quint16, quint32>, QByteArray> entries;
    QString error;

    // The file being compiled and its tokens.
    QString m_file;
    // The parser works on this one list through m_pos. HeaderValue borrows both for a single
    // expression and has to put them back.
    QList<Token> m_tokens;
    qsizetype m_pos = 0;

    Compiler()
    {
        // Each table call puts its own length into n, so each loop has to come right after its
        // call.
        int n = 0;
        const StyleName* styles = StyleNames(n);
        for (int i = 0; i < n; ++i)
            builtins[QString::fromLatin1(styles[i].name)] = styles[i].value;
        const VirtualKeyName* keys = VirtualKeyNames(n);
        for (int i = 0; i < n; ++i)
            builtins[QString::fromLatin1(keys[i].name)] = quint32(keys[i].vk);
    }

    bool Fail(int line, const QString& what)
    {
        if (error.isEmpty()) error = QStringLiteral("%1:%2: %3").arg(m_file).arg(line).arg(what);
        return false;
    }

    // The lines of the file at path; false, with the file's error, when it cannot be read.
    bool ReadLines(const QString& path, QStringList& lines)
    {
        // m_file is switched to this path only on failure, so that the message names the file that
        // could not be opened and not the one that asked for it.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            m_file = path;
            return Fail(0, f.errorString());
        }
        // With CRLF line ends the carriage return stays on each line here; the trimming in
        // StripComments removes it.
        lines = QString::fromUtf8(f.readAll()).split(u'\n');
        return true;
    }

    // The folder of the naming file wins over the include folders, which are tried in the order
    // given on the command line. An empty result means the file is nowhere; callers test for it
    // and report the name as the script wrote it.
    QString Resolve(const QString& name, const QString& from) const
    {
        const QString local = QFileInfo(from).dir().filePath(name);
        if (QFileInfo::exists(local)) return local;
        for (const QString& dir : includeDirs) {
            const QString p = QDir(dir).filePath(name);
            if (QFileInfo::exists(p)) return p;
        }
        return {};
    }

    static QString StripComments(const QString& line, bool& inBlock)
    {
        QString out;
        bool inString = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (inBlock) {
                if (c == u'*' && i + 1 < line.size() && line[i + 1] == u'/') {
                    inBlock = false;
                    ++i;
                }
                continue;
            }
            if (inString) {
                out += c;
                // The character after a backslash is copied along with it, so an escaped quote
                // does not end the string and let a following // be taken for a comment.
                if (c == u'\\' && i + 1 < line.size())
                    out += line[++i];
                else if (c == u'"')
                    inString = false;
                continue;
            }
            if (c == u'"')
                inString = true;
            else if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'/')
                break;
            else if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'*') {
                inBlock = true;
                ++i;
                continue;
            }
            out += c;
        }
        // Trimming also removes the indentation, which lets CompileFile recognise directives and
        // the LANGUAGES line by how the line starts.
        return out.trimmed();
    }

    // The headers' names go before the built-in styles and keys. The value is left untouched when
    // neither knows the name.
    bool NameValue(const QString& t, quint32& value) const
    {
        auto it = names.find(t);
        if (it != names.end()) {
            value = it->second;
            return true;
        }
        auto b = builtins.find(t);
        if (b != builtins.end()) {
            value = b->second;
            return true;
        }
        return false;
    }

    // A number or a defined name (a #define's value may be a parenthesised number).
    bool Number(const QString& token, quint32& value) const
    {
        // Parentheses come off only in pairs around the whole token, "((100))" to "100"; anything
        // with an operator in it is no number here and is left to Expr.
        QString t = token.trimmed();
        while (t.startsWith(u'(') && t.endsWith(u')'))
            t = t.mid(1, t.size() - 2).trimmed();
        // The suffix of "100L" is dropped only when the token starts like a number. Without that
        // test a name such as IdcLabel would lose its last letter and not be found.
        if ((t.endsWith(u'L') || t.endsWith(u'l')) && !t.isEmpty() && (t[0].isDigit() || t[0] == u'-')) t.chop(1);
        bool ok = false;
        // A negative number keeps its 32-bit pattern: "-1" becomes 0xFFFFFFFF, which a later cast
        // to qint32 turns back into -1.
        if (t.startsWith(u'-')) {
            const int v = t.toInt(&ok, 0);
            value = quint32(v);
            if (ok) return true;
        }
        value = t.toUInt(&ok, 0);
        if (ok) return true;
        return NameValue(t, value);
    }

    // Defining a name again with the same value is accepted and keeps the first place and runtime
    // mark. With 100 in one header and 101 in another the run fails and the message gives both
    // places. The values are printed signed so that an id of -1 reads as such.
    bool DefineName(const QString& name, quint32 value, int line, bool runtime)
    {
        const QString where = QStringLiteral("%1:%2").arg(m_file).arg(line);
        auto it = definitions.find(name);
        if (it != definitions.end()) {
            if (it->second.value != value)
                return Fail(line, QStringLiteral("%1 is %2 here and %3 at %4")
                                      .arg(name)
                                      .arg(qint32(value))
                                      .arg(qint32(it->second.value))
                                      .arg(it->second.where));
            return true;
        }
        names[name] = value;
        definitions[name] = Definition{value, where, m_file, runtime};
        return true;
    }

    // Returns true for a define it does not use, since include guards and macros are ordinary in a
    // header. "ID_A (100)" defines 100, but "ID_A 1 + 2" is passed over, because Number reads a
    // single number or name and not an expression.
    bool Define(const QString& rest, int line)
    {
        const QStringList parts = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() < 2) return true; // a define without a value names no resource
        quint32 v = 0;
        if (!Number(parts.mid(1).join(u' '), v)) return true; // not a number: not an id
        return DefineName(parts[0], v, line, false);
    }

    // The value of a C++ constant expression of a header, with the names known so far.
    bool HeaderValue(const QString& text, int line, quint32& value)
    {
        // A header is read in the middle of the script that includes it, and that script's tokens
        // so far are in m_tokens. They are put aside for this one expression and restored on
        // success and failure alike.
        QList<Token> saved;
        std::swap(saved, m_tokens);
        const qsizetype pos = m_pos;
        m_pos = 0;
        Value v;
        // AtEnd must be asked before the tokens are put back, as it looks at the borrowed list. It
        // catches what Expr leaves over: "1 << 4" yields 1 and stops at the first <, which is a
        // failure and not the value 1.
        const bool ok = Tokenize(text, line) && Expr(v) && AtEnd();
        std::swap(saved, m_tokens);
        m_pos = pos;
        value = quint32(v.value);
        // When Expr already reported something more exact, such as an unknown name, Fail keeps
        // that message and this one is dropped.
        return ok || Fail(line, QStringLiteral("cannot read the value of ") + text);
    }

    // The ids of a header's C++ forms: enumerators of an enum of UINT and constexpr UINT
    // constants; text is the header without comments, one line per line.
    bool HeaderIds(const QString& text, const QStringList& rawLines, std::map<QString, int> mine)
    {
        // Enums are read first and constants second, so a constant may be written in terms of an
        // enumerator of the same header but not the other way round. Defines are known to both,
        // because CompileFile has recorded them before it calls this.
        static const QRegularExpression idType(QStringLiteral("^(UINT|unsigned|unsigned int|quint32|uint32_t)$"));
        // The body may run over lines and ends at the first closing brace. Keyword, name and type
        // are optional in the match; the type is tested afterwards, so an enum with no underlying
        // type, or with one not listed in idType, is passed over.
        static const QRegularExpression enumRe(
            QStringLiteral("\\benum\\s+(?:class\\s+|struct\\s+)?(?:\\w+\\s*)?(?::\\s*([\\w\\s]+?)\\s*)?\\{([^}]*)\\}"));
        static const QRegularExpression constRe(
            QStringLiteral("\\b(?:static\\s+)?constexpr\\s+((?:const\\s+)?[\\w\\s]+?)\\s+(\\w+)\\s*=\\s*([^;]+);"));
        // Counts the line breaks before the offset. This gives the true line only because
        // CompileFile puts one entry into the text for every line of the header, an empty one for
        // a directive.
        auto lineAt = [&](qsizetype offset) { return int(QStringView(text).left(offset).count(u'\n')) + 1; };
        // Looks at the raw line, since the mark stands in a comment and the text searched by the
        // expressions has none left.
        auto runtime = [&](int line) {
            return line <= rawLines.size() && rawLines[line - 1].contains(QLatin1String("[runtime]"));
        };
        // Optional rather than zero, because zero is a possible bound and the absence of a range
        // has a meaning of its own.
        std::optional<quint32> first, last;
        // The two bounds are taken out before DefineName. As ordinary names they would clash as
        // soon as a run read two headers with different ranges. It also means that they are not in
        // names and that the range check does not look at them.
        auto define = [&](const QString& name, quint32 value, int line) {
            if (name == QLatin1String("IdRangeFirst")) {
                first = value;
                return true;
            }
            if (name == QLatin1String("IdRangeLast")) {
                last = value;
                return true;
            }
            // Adds to the defines that CompileFile handed over, so that the range check below
            // covers ids of every form.
            mine[name] = line;
            return DefineName(name, value, line, runtime(line));
        };
        for (auto m = enumRe.globalMatch(text); m.hasNext();) {
            const auto e = m.next();
            if (!idType.match(e.captured(1).simplified()).hasMatch()) continue;
            qsizetype at = e.capturedStart(2);
            // Counts as C++ does, from zero and on from the last explicit value: { A = 5, B, C =
            // 10, D } gives 5, 6, 10 and 11.
            quint32 next = 0;
            for (const QString& part : e.captured(2).split(u',')) {
                qsizetype lead = 0;
                // Skips to the item's first character so that the line is the item's own. A part
                // begins right after the comma, which is usually still on the line before.
                while (lead < part.size() && part[lead].isSpace())
                    ++lead;
                const int line = lineAt(at + lead);
                // Moves past this part and the comma that split removed. It has to happen before
                // the skip of empty items, or the lines of the items after one would be off.
                at += part.size() + 1;
                const QString item = part.trimmed();
                // A comma after the last enumerator leaves an empty part, which is no item and
                // does not advance the count.
                if (item.isEmpty()) continue;
                const qsizetype eq = item.indexOf(u'=');
                const QString name = (eq < 0 ? item : item.left(eq)).trimmed();
                if (eq >= 0 && !HeaderValue(item.mid(eq + 1).trimmed(), line, next)) return false;
                if (!define(name, next, line)) return false;
                ++next;
            }
        }
        for (auto m = constRe.globalMatch(text); m.hasNext();) {
            const auto c = m.next();
            QString type = c.captured(1).simplified();
            // Removes the const of "constexpr const UINT" so that the type can be compared with
            // the accepted ones.
            if (type.startsWith(QLatin1String("const "))) type = type.mid(6);
            if (!idType.match(type).hasMatch()) continue;
            const int line = lineAt(c.capturedStart(2));
            quint32 value = 0;
            if (!HeaderValue(c.captured(3).trimmed(), line, value) || !define(c.captured(2), value, line)) return false;
        }
        // A header without bounds is an ordinary one: its ids may have any value and its folder is
        // not held to the rule that scripts name their ids.
        if (!first && !last) return true;
        if (!first || !last) return Fail(0, QStringLiteral("IdRangeFirst and IdRangeLast go together"));
        // From here on Named refuses numeric ids in scripts of this folder. It only affects what
        // is parsed after the header has been read.
        m_familyDirs.insert(QFileInfo(m_file).absolutePath());
        for (const auto& [name, line] : mine) {
            const quint32 v = names[name];
            // Both bounds belong to the range: with 100-199 the id 199 passes and 200 fails. The
            // comparison is unsigned, so -1 counts as 4294967295 and lies outside such a range.
            if (v < *first || v > *last)
                return Fail(line, QStringLiteral("%1 = %2 is outside the ids range %3-%4").arg(name).arg(v).arg(*first).arg(*last));
        }
        return true;
    }

    // Splits one line into tokens; false on a malformed string literal.
    bool Tokenize(const QString& line, int lineNo)
    {
        // Appends to m_tokens without clearing it, which lets CompileFile collect a script line by
        // line. Since it sees one line, a literal cannot continue on the next.
        qsizetype i = 0;
        while (i < line.size()) {
            const QChar c = line[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            // The L of a wide literal is dropped and the rest is read as any other literal. The
            // test for the quote keeps names that merely begin with L as words.
            if (c == u'"' || (c == u'L' && i + 1 < line.size() && line[i + 1] == u'"')) {
                if (c == u'L') ++i;
                Token t{Token::String, {}, lineNo};
                if (!ReadLiteral(line, i, t.text)) return Fail(lineNo, QStringLiteral("malformed string literal"));
                m_tokens.append(t);
                continue;
            }
            // Numbers and names are the same kind of token here: 0x1F and 100L are one Word each,
            // and Number tells them apart later. A minus sign becomes a token of its own, so Term
            // and not Number handles it in a script.
            if (c.isLetterOrNumber() || c == u'_') {
                qsizetype j = i;
                while (j < line.size() && (line[j].isLetterOrNumber() || line[j] == u'_'))
                    ++j;
                m_tokens.append(Token{Token::Word, line.mid(i, j - i), lineNo});
                i = j;
                continue;
            }
            // Whatever is left becomes a token of one character, without a test for whether the
            // grammar knows it; the parser rejects it at the place where it does not fit.
            m_tokens.append(Token{Token::Punct, QString(c), lineNo});
            ++i;
        }
        return true;
    }

    // Reads the C string literal that starts at line[i] (the quote); i ends after it.
    static bool ReadLiteral(const QString& s, qsizetype& i, QString& text)
    {
        // Decodes while reading, so the escapes are gone from the token's text. False means that
        // the line ended before the closing quote.
        ++i;
        for (;;) {
            if (i >= s.size()) return false;
            const QChar c = s[i++];
            if (c == u'"') {
                // Two quotes with nothing between them are one quote inside the text, so "a""b" is
                // the single text a"b. With a space between them, "a" "b" are two literals, which
                // Text joins to ab.
                if (i < s.size() && s[i] == u'"') {
                    text += u'"';
                    ++i;
                    continue;
                }
                return true;
            }
            if (c != u'\\' || i >= s.size()) {
                text += c;
                continue;
            }
            const QChar e = s[i++];
            switch (e.unicode()) {
            case u'n': text += u'\n'; break;
            case u't': text += u'\t'; break;
            case u'r': text += u'\r'; break;
            case u'a': text += QChar(7); break;
            case u'0': text += QChar(0); break;
            // Takes up to four hexadecimal digits as one UTF-16 unit: \x41 is A and \x70ED is one
            // Chinese character. A digit or a letter from A to F right behind a shorter code is
            // therefore read as part of it.
            case u'x': {
                qsizetype j = i;
                while (j < s.size() && j - i < 4 && isxdigit(s[j].toLatin1()))
                    ++j;
                text += QChar(char16_t(s.mid(i, j - i).toUInt(nullptr, 16)));
                i = j;
                break;
            }
            default: text += e; break;
            }
        }
    }

    // --- token access -------------------------------------------------------------------

    bool AtEnd() const { return m_pos >= m_tokens.size(); }
    // Past the end it gives the last token's line, so an unterminated block is reported where the
    // script stops. It is 0 when there are no tokens.
    int Line() const
    {
        if (m_tokens.isEmpty()) return 0;
        return m_tokens[qMin(m_pos, m_tokens.size() - 1)].line;
    }
    // Points into m_tokens. Parsing moves m_pos but does not change the list, which keeps these
    // pointers, and the references to tokens held by the statement methods, valid.
    const Token* Peek() const { return AtEnd() ? nullptr : &m_tokens[m_pos]; }
    // Literals never match, so a text that reads END or SEPARATOR is not taken for the keyword.
    // The comparison is case-sensitive.
    bool PeekIs(const char* text) const
    {
        const Token* t = Peek();
        return t && t->kind != Token::String && t->text == QLatin1String(text);
    }
    bool PeekBegin() const { return PeekIs("BEGIN") || PeekIs("{"); }
    bool PeekEnd() const { return PeekIs("END") || PeekIs("}"); }
    // Moves on only when the token matches, so callers can try one keyword after another on the
    // same token.
    bool Accept(const char* text)
    {
        if (!PeekIs(text)) return false;
        ++m_pos;
        return true;
    }
    bool ExpectBegin()
    {
        if (Accept("BEGIN") || Accept("{")) return true;
        return Fail(Line(), QStringLiteral("BEGIN expected"));
    }

    // Term := NOT Term | ~ Term | - Term | ( Expr ) | number | name
    bool Term(Value& v)
    {
        const Token* t = Peek();
        if (!t) return Fail(Line(), QStringLiteral("value expected"));
        // NOT applies to the one term after it: "NOT A | B" clears A and sets B. The term yields
        // no bits of its own, only the mask.
        if (t->kind == Token::Word && t->text == QLatin1String("NOT")) {
            ++m_pos;
            Value inner;
            if (!Term(inner)) return false;
            v.value = 0;
            v.notMask = quint32(inner.value);
            return true;
        }
        // The complement is made in 32 bits, so ~1 is 0xFFFFFFFE and not a 64-bit number with all
        // its upper bits set. The minus stays signed, as coordinates may be negative.
        if (t->kind == Token::Punct && (t->text == u'~' || t->text == u'-')) {
            const bool neg = t->text == u'-';
            ++m_pos;
            Value inner;
            if (!Term(inner)) return false;
            v.value = neg ? -inner.value : qint64(~quint32(inner.value));
            return true;
        }
        if (t->kind == Token::Punct && t->text == u'(') {
            ++m_pos;
            if (!Expr(v)) return false;
            if (!Accept(")")) return Fail(Line(), QStringLiteral(") expected"));
            return true;
        }
        if (t->kind != Token::Word) return Fail(t->line, QStringLiteral("value expected"));
        quint32 n = 0;
        if (!Number(t->text, n)) return Fail(t->line, QStringLiteral("unknown name ") + t->text);
        ++m_pos;
        v.value = n;
        return true;
    }

    // Expr := Term { (| + -) Term }; NOT terms collect in notMask and clear their bits.
    bool Expr(Value& v)
    {
        if (!Term(v)) return false;
        // The first term may be a NOT or a parenthesised expression with one inside; its mask is
        // applied here as the loop does for later terms.
        v.value &= ~qint64(v.notMask);
        for (;;) {
            // The operators have no precedence and are applied from left to right: "1 | 1 + 1" is
            // 2 here, where C++ gives 3. Parentheses group. Any other token ends the expression
            // without an error, and the caller decides whether it may stand there.
            const Token* t = Peek();
            if (!t || t->kind != Token::Punct || (t->text != u'|' && t->text != u'+' && t->text != u'-')) return true;
            const QChar op = t->text[0];
            ++m_pos;
            Value rhs;
            if (!Term(rhs)) return false;
            // With WS_CHILD | WS_TABSTOP | NOT WS_TABSTOP the value ends as WS_CHILD. The mask is
            // remembered as well, so that a default style joined later loses the bit too.
            if (rhs.notMask) {
                v.notMask |= rhs.notMask;
                v.value &= ~qint64(rhs.notMask);
            } else if (op == u'|') {
                v.value |= rhs.value;
            } else if (op == u'+') {
                v.value += rhs.value;
            } else {
                v.value -= rhs.value;
            }
        }
    }

    // A text of a script of languages is one per language, unless it has no letters.
    bool Translated(const Token& t) const
    {
        if (m_langs.isEmpty() || t.translated) return true;
        for (const QChar c : t.text) {
            if (c.isLetter()) return false;
        }
        return true;
    }

    bool TextExpected(int line) { return Fail(line, QStringLiteral("a text with letters needs one per language: T(...)")); }

    // Reads a text of adjacent literals.
    bool Text(QString& text, bool& untranslated)
    {
        // Appends to text and never clears untranslated, so one plain literal with letters marks
        // the whole joined text. Reading no literal at all is no error here; callers look for the
        // first one themselves.
        while (Peek() && Peek()->kind == Token::String) {
            untranslated = untranslated || !Translated(*Peek());
            text += m_tokens[m_pos++].text;
        }
        return true;
    }

    // Tells three forms apart: a text, a lone name without a value, and an expression. The lone
    // name is accepted because a window class or a language constant looks just like that; callers
    // that need a value reject it through Known or IsNumberArg. Inside an expression an unknown
    // name fails at once.
    bool ParseArg(Arg& a)
    {
        const Token* t = Peek();
        if (t && t->kind == Token::String) {
            a.isText = true;
            a.text.clear();
            return Text(a.text, a.untranslated);
        }
        if (t && t->kind == Token::Word) {
            a.word = t->text;
            quint32 ignored = 0;
            // Looks one token ahead, since "FOO" alone may be a class name while "FOO | BAR" can
            // only be an expression.
            const Token* next = m_pos + 1 < m_tokens.size() ? &m_tokens[m_pos + 1] : nullptr;
            const bool joined =
                next && next->kind == Token::Punct && (next->text == u'|' || next->text == u'+' || next->text == u'-');
            if (!joined && t->text != QLatin1String("NOT") && !Number(t->text, ignored)) {
                ++m_pos;
                a.unknown = true;
                return true;
            }
        }
        const qsizetype start = m_pos;
        if (!Expr(a.value)) return false;
        // The word survives only when the expression was a single token, which is what Named
        // needs: "12" is still seen as a bare number, while for "IDC_A + 1" or "-1" the word is
        // empty and the rule about numeric ids does not apply.
        if (m_pos != start + 1) a.word.clear();
        return true;
    }

    // Arguments separated by commas, up to the first one not followed by a comma.
    bool ParseArgs(QList<Arg>& args)
    {
        // On success the list has at least one argument, which is why Dialog may read args[0]
        // without testing the size. A comma with nothing behind it fails in ParseArg.
        args.clear();
        for (;;) {
            Arg a;
            if (!ParseArg(a)) return false;
            args.append(a);
            if (!Accept(",")) return true;
        }
    }

    static bool IsNumberArg(const Arg& a) { return !a.isText && !a.unknown; }

    // LANG(values) at the end of a statement's line: the values of the language built when it
    // has its own (none otherwise); count the number of values needed, or -1 for any.
    bool Overrides(QList<Arg>& mine, int count)
    {
        mine.clear();
        QStringList seen;
        // The name must stand on the same line as the token before it; otherwise a word and a
        // bracket opening the next line would be drawn into this statement. The loop takes any
        // number of languages, in any order.
        while (m_pos > 0 && m_pos + 1 < m_tokens.size() && m_tokens[m_pos].kind == Token::Word &&
               m_tokens[m_pos + 1].kind == Token::Punct && m_tokens[m_pos + 1].text == u'(' &&
               m_tokens[m_pos].line == m_tokens[m_pos - 1].line) {
            const Token& name = m_tokens[m_pos];
            if (!m_langs.contains(name.text))
                return Fail(name.line, QStringLiteral("language %1 is not named in LANGUAGES").arg(name.text));
            if (seen.contains(name.text)) return Fail(name.line, QStringLiteral("%1(...) given twice").arg(name.text));
            seen << name.text;
            m_pos += 2;
            // The values of every language are parsed and counted, not just those of the one being
            // built, so a mistake in a later language already stops the first run.
            QList<Arg> args;
            if (!ParseArgs(args)) return false;
            if (!Accept(")")) return Fail(name.line, QStringLiteral(") expected"));
            if (count >= 0 && args.size() != count)
                return Fail(name.line, QStringLiteral("%1(...) needs %2 values").arg(name.text).arg(count));
            for (const Arg& a : args) {
                if (count >= 0 && !IsNumberArg(a)) return Fail(name.line, QStringLiteral("%1(...) needs numbers").arg(name.text));
            }
            // For "7, 7, 96, 10 CHI(7, 7, 110, 10)" the list stays empty in the ENG run, which
            // leaves the common geometry in force, and holds 7, 7, 110, 10 in the CHI run.
            if (name.text == lang) mine = args;
        }
        return true;
    }

    // Fails on the first argument from index first on that names no value.
    bool Known(const QList<Arg>& args, int first, int line)
    {
        for (qsizetype i = first; i < args.size(); ++i) {
            if (args[i].unknown) return Fail(line, QStringLiteral("unknown name ") + args[i].word);
        }
        return true;
    }

    // --- statements ---------------------------------------------------------------------

    // The scripts beside a family's ids header name their ids.
    bool Named(const QString& word, int line)
    {
        // Only a word beginning with a digit is refused, which covers 0x10 too, and only in the
        // folder of a header with an id range. An empty word is an expression and passes.
        if (word.isEmpty() || !word[0].isDigit() || !m_familyDirs.count(QFileInfo(m_file).absolutePath())) return true;
        return Fail(line, QStringLiteral("id %1 by number: a family's scripts name their ids").arg(word));
    }
    // A missing token or one that is no word passes here, so that the expression parser that
    // follows can report it in its own terms.
    bool Named(const Token* t) { return !t || t->kind != Token::Word || Named(t->text, t->line); }

    // The id must come down to a number. Resources named by a bare word that no header defines are
    // refused, since the bundle's entries are keyed by number.
    bool ResourceId(const Token& t, quint32& id)
    {
        if (!Named(&t)) return false;
        if (t.kind != Token::Word || !Number(t.text, id)) return Fail(t.line, QStringLiteral("unknown id ") + t.text);
        return true;
    }

    // The duplicate test spans all scripts of the run, not just this one. The script is noted
    // under the same key, because CheckIds asks which folder a template came from.
    bool AddEntry(quint16 type, quint32 id, QByteArray data, int line)
    {
        auto key = std::make_pair(type, id);
        if (entries.count(key)) return Fail(line, QStringLiteral("duplicate resource %1 of type %2").arg(id).arg(type));
        entries[key] = std::move(data);
        entryFiles[key] = m_file;
        return true;
    }

    void SkipLoadOptions()
    {
        static const char* const options[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE",
                                              "FIXED",       "PURE",    "IMPURE"};
        // Each pass takes at most one option, as nothing is tried any more once more is true.
        // "MOVEABLE PURE" thus needs two passes and a third that finds nothing and ends the loop.
        for (bool more = true; more;) {
            more = false;
            for (const char* o : options)
                more = more || Accept(o);
        }
    }

    bool StringTable()
    {
        while (!AtEnd() && !PeekBegin())
            ++m_pos; // options of the table
        if (!ExpectBegin()) return false;
        while (!PeekEnd()) {
            if (AtEnd()) return Fail(Line(), QStringLiteral("unterminated STRINGTABLE"));
            const int line = Line();
            Value idValue;
            // An expression is allowed for the id, so IDS_A + 1 works; the comma after it may be
            // left out.
            if (!Named(Peek()) || !Expr(idValue)) return false;
            Accept(",");
            if (!Peek() || Peek()->kind != Token::String)
                return Fail(line, QStringLiteral("string entry without text"));
            QString text;
            bool untranslated = false;
            // Joins literals until something else follows, over line ends too, so a long text may
            // be spread over several lines.
            Text(text, untranslated);
            if (untranslated) return TextExpected(line);
            const quint32 id = quint32(idValue.value);
            auto key = std::make_pair(quint16(ResTypes::String), id);
            if (entries.count(key)) return Fail(line, QStringLiteral("duplicate string id %1").arg(id));
            // Stored without AddEntry, so entryFiles holds no texts. CheckIds therefore looks for
            // texts among the entries of all scripts and not only of those beside the header.
            entries[key] = CResourceBundle::StringData(text);
        }
        ++m_pos;
        return true;
    }

    // Gives the standard classes one spelling whatever the script used, "BUTTON" becoming
    // "Button". Other names are returned as written.
    static QString ClassName(const QString& name)
    {
        static const char* const known[] = {"Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar"};
        for (const char* k : known) {
            if (name.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QString::fromLatin1(k);
        }
        return name;
    }

    // Fills item from one control statement whose keyword has already been taken. All arguments
    // are read first and then picked by position, as the forms differ only in which places they
    // have. The caller applies a language's own geometry afterwards, so what is set here is the
    // common one.
    bool Control(const QString& keyword, int line, CDialogItemTemplate& item)
    {
        struct Short {
            const char* keyword;
            const char* className;
            quint32 style;
            bool hasText;
        };
        // The styles here come on top of kChild. hasText shifts all later positions by one: LTEXT
        // has its id at 1, geometry from 2 and style at 6, EDITTEXT its id at 0, geometry from 1
        // and style at 5.
        static const Short shorts[] = {
            {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
            {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
            {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
            {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
            {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
            {"GROUPBOX", "Button", BS_GROUPBOX, true},
            {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
            {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
            {"RADIOBUTTON", "Button", BS_RADIOBUTTON, true},
            {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
            {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
            {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
            {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
            {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
            {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
            {"SCROLLBAR", "ScrollBar", 0, false},
        };
        constexpr quint32 kChild = WS_CHILD | WS_VISIBLE;
        QList<Arg> args;
        if (!ParseArgs(args)) return false;
        // Combines the test for a missing argument with that for one that is no number, so callers
        // can ask for any position without checking the count first.
        auto number = [&](int i, qint64& out) {
            if (i >= args.size() || !IsNumberArg(args[i])) return false;
            out = args[i].value.value;
            return true;
        };
        auto geometry = [&](int first) {
            qint64 v[4];
            for (int k = 0; k < 4; ++k) {
                if (!number(first + k, v[k])) return false;
            }
            item.x = qint16(v[0]);
            item.y = qint16(v[1]);
            item.cx = qint16(v[2]);
            item.cy = qint16(v[3]);
            return true;
        };
        // Both the style and the extended style behind it are optional; without them the default
        // stays. The NOT mask is applied last: PUSHBUTTON with "NOT WS_TABSTOP" has a style value
        // of 0 and only loses the tab stop from its default.
        auto style = [&](quint32 base, int index) {
            item.style = base;
            if (index < args.size()) {
                item.style = quint32((qint64(base) | args[index].value.value) & ~qint64(args[index].value.notMask));
            }
            if (index + 1 < args.size()) item.exStyle = quint32(args[index + 1].value.value);
        };
        // A control's first argument may be a number instead of a text; it then names an image and
        // not a caption, and textIsId tells the two apart.
        auto textOrId = [&](const Arg& a) {
            if (a.isText) {
                item.text = a.text;
            } else {
                item.textIsId = true;
                item.imageId = quint32(a.value.value);
            }
        };
        auto bad = [&] { return Fail(line, QStringLiteral("malformed ") + keyword); };
        qint64 id = 0;
        if (keyword == QLatin1String("CONTROL")) {
            // text, id, class, style, x, y, cx, cy [, exstyle]
            if (args.size() < 8) return bad();
            // Position 2 is left out because the class may be a bare name without a value.
            // Position 8 is the optional extended style, hence the test against the size.
            for (int i : {0, 1, 3, 4, 5, 6, 7, 8}) {
                if (i < args.size() && args[i].unknown)
                    return Fail(line, QStringLiteral("unknown name ") + args[i].word);
            }
            if (args.size() < 8 || !number(1, id) || !geometry(4)) return bad();
            if (!Named(args[1].word, line)) return false;
            if (args[0].untranslated) return TextExpected(line);
            textOrId(args[0]);
            item.id = qint32(id);
            // The class may be quoted or bare. For an expression both text and word are empty, and
            // the next line rejects that.
            item.className = ClassName(args[2].isText ? args[2].text : args[2].word);
            if (item.className.isEmpty()) return bad();
            item.style = quint32((qint64(kChild) | args[3].value.value) & ~qint64(args[3].value.notMask));
            if (args.size() > 8) item.exStyle = quint32(args[8].value.value);
            return true;
        }
        // The remaining forms have no place for a class name, so a name without a value is an
        // error in any position.
        if (!Known(args, 0, line)) return false;
        if (keyword == QLatin1String("ICON")) {
            // icon, id, x, y [, cx, cy [, style [, exstyle]]]
            qint64 x = 0, y = 0, cx = 0, cy = 0;
            // The size may be left out and is then 0 by 0. Style and extended style come after it
            // at 6 and 7, so they can only be given together with a size.
            if (args.size() < 4 || !number(1, id) || !number(2, x) || !number(3, y)) return bad();
            if (args.size() >= 6 && (!number(4, cx) || !number(5, cy))) return bad();
            textOrId(args[0]);
            item.id = qint32(id);
            item.className = QStringLiteral("Static");
            item.x = qint16(x);
            item.y = qint16(y);
            item.cx = qint16(cx);
            item.cy = qint16(cy);
            style(kChild | SS_ICON, 6);
            return true;
        }
        for (const Short& s : shorts) {
            if (keyword != QLatin1String(s.keyword)) continue;
            const int first = s.hasText ? 1 : 0;
            if (args.size() < first + 5 || !number(first, id) || !geometry(first + 1)) return bad();
            if (!Named(args[first].word, line)) return false;
            if (s.hasText) {
                if (!args[0].isText) return bad();
                if (args[0].untranslated) return TextExpected(line);
                item.text = args[0].text;
            }
            item.id = qint32(id);
            item.className = QString::fromLatin1(s.className);
            // In the Windows headers CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3.
            // Simply joining the default 1 with a script's 2 would give 3 and turn a drop-down
            // into a drop-down list.
            quint32 base = kChild | s.style;
            // A combo box's own kind (simple, drop-down, drop-down list) replaces the default kind.
            if (keyword == QLatin1String("COMBOBOX") && args.size() > first + 5 && (args[first + 5].value.value & 0x3))
                base &= ~quint32(0x3);
            style(base, first + 5);
            return true;
        }
        return Fail(line, QStringLiteral("unknown control ") + keyword);
    }

    bool Dialog(quint32 id, bool ex, int line)
    {
        SkipLoadOptions();
        QList<Arg> args;
        // More than four arguments are accepted and the rest ignored. If ParseArgs itself failed,
        // its own message is the one that stays.
        if (!ParseArgs(args) || args.size() < 4) return Fail(line, QStringLiteral("dialog needs x, y, cx, cy"));
        QList<Arg> own;
        if (!Overrides(own, 4)) return false;
        // Replaces just the four geometry values at the front of args. Overrides has made sure
        // that there are exactly four and that they are numbers.
        if (!own.isEmpty()) std::copy(own.begin(), own.end(), args.begin());
        CDialogTemplate t;
        qint64 v[4];
        for (int k = 0; k < 4; ++k) {
            if (!IsNumberArg(args[k])) return Fail(line, QStringLiteral("dialog needs x, y, cx, cy"));
            v[k] = args[k].value.value;
        }
        t.x = qint16(v[0]);
        t.y = qint16(v[1]);
        t.cx = qint16(v[2]);
        t.cy = qint16(v[3]);
        // A default only: a STYLE line assigns and does not add, so these bits are gone when the
        // script gives its own style.
        t.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        // Remembered and applied after the loop, because STYLE overwrites the style and may come
        // after CAPTION.
        bool captioned = false;
        while (!AtEnd() && !PeekBegin()) {
            const Token& opt = m_tokens[m_pos++];
            if (!ParseArgs(args) || !Overrides(own, -1)) return false;
            const QString& o = opt.text;
            if (!own.isEmpty()) {
                if (o != QLatin1String("FONT"))
                    return Fail(opt.line, QStringLiteral("only the geometry and FONT differ by language"));
                // The language's FONT arguments replace the whole list and are not merged with it.
                // After FONT 9, "A", 700 CHI(9, "B") the CHI run sees two arguments and no weight
                // of 700.
                args = own;
            }
            // CLASS may take a bare class name and LANGUAGE is ignored, so names without a value
            // are let through for these two alone.
            if (o != QLatin1String("CLASS") && o != QLatin1String("LANGUAGE") && !Known(args, 0, opt.line))
                return false;
            if (o == QLatin1String("STYLE")) {
                t.style = quint32(args[0].value.value);
            } else if (o == QLatin1String("EXSTYLE")) {
                t.exStyle = quint32(args[0].value.value);
            } else if (o == QLatin1String("CAPTION")) {
                if (!args[0].isText) return Fail(opt.line, QStringLiteral("CAPTION needs a text"));
                if (args[0].untranslated) return TextExpected(opt.line);
                t.caption = args[0].text;
                captioned = true;
            } else if (o == QLatin1String("FONT")) {
                if (args.size() < 2 || !args[1].isText) return Fail(opt.line, QStringLiteral("FONT needs size, face"));
                t.pointSize = quint16(args[0].value.value);
                t.faceName = args[1].text;
                if (args.size() > 2) t.weight = quint16(args[2].value.value);
                if (args.size() > 3) t.italic = args[3].value.value != 0;
                if (args.size() > 4) t.charset = quint8(args[4].value.value);
            } else if (o == QLatin1String("MENU")) {
                t.menuId = quint32(args[0].value.value);
            } else if (o == QLatin1String("CLASS")) {
                t.className = args[0].isText ? args[0].text : args[0].word;
            } else if (o == QLatin1String("LANGUAGE") || o == QLatin1String("VERSION") ||
                       o == QLatin1String("CHARACTERISTICS")) {
            } else {
                return Fail(opt.line, QStringLiteral("unknown dialog option ") + o);
            }
        }
        if (captioned) t.style |= WS_CAPTION;
        // Set here for the same reason as the caption bit: the FONT line may stand before STYLE.
        if (t.pointSize) t.style |= DS_SETFONT;
        Q_UNUSED(ex);
        if (!ExpectBegin()) return false;
        while (!PeekEnd()) {
            if (AtEnd()) return Fail(Line(), QStringLiteral("unterminated dialog"));
            const Token& kw = m_tokens[m_pos++];
            if (kw.kind != Token::Word) return Fail(kw.line, QStringLiteral("control expected"));
            CDialogItemTemplate item;
            // The order follows the statement: Control consumes the arguments and stops at a
            // language name, where Overrides goes on.
            if (!Control(kw.text, kw.line, item) || !Overrides(own, 4)) return false;
            if (!own.isEmpty()) {
                item.x = qint16(own[0].value.value);
                item.y = qint16(own[1].value.value);
                item.cx = qint16(own[2].value.value);
                item.cy = qint16(own[3].value.value);
            }
            t.items.append(item);
            // An id of -1 is entered as 4294967295, the same pattern that a header's -1 has, so
            // the two compare equal in CheckIds.
            controlsByFile[m_file].insert(quint32(item.id));
        }
        ++m_pos;
        return AddEntry(ResTypes::Dialog, id, t.Write(), line);
    }

    // Calls itself for each POPUP. Menu starts at depth 1, so MaxDepth levels pass and the next
    // one fails, which also bounds the recursion on a malformed script.
    bool MenuItems(QList<CMenuItemTemplate>& items, int depth)
    {
        if (depth > CMenuTemplate::MaxDepth) return Fail(Line(), QStringLiteral("menu nested too deeply"));
        if (!ExpectBegin()) return false;
        while (!PeekEnd()) {
            if (AtEnd()) return Fail(Line(), QStringLiteral("unterminated menu"));
            const Token& kw = m_tokens[m_pos++];
            CMenuItemTemplate item;
            if (kw.text == QLatin1String("MENUITEM")) {
                if (Accept("SEPARATOR")) {
                    item.flags = MF_SEPARATOR;
                    items.append(item);
                    continue;
                }
                if (!Peek() || Peek()->kind != Token::String)
                    return Fail(kw.line, QStringLiteral("menu item text expected"));
                if (!Translated(*Peek())) return TextExpected(kw.line);
                // A menu text is one literal or one T(...); unlike in a string table, a second
                // literal is not joined but fails at the comma test.
                item.text = m_tokens[m_pos++].text;
                if (!Accept(",")) return Fail(kw.line, QStringLiteral("menu item id expected"));
                Value v;
                if (!Named(Peek()) || !Expr(v)) return false;
                item.id = quint32(v.value);
                controlsByFile[m_file].insert(item.id);
                if (!MenuOptions(item.flags)) return false;
            } else if (kw.text == QLatin1String("POPUP")) {
                if (!Peek() || Peek()->kind != Token::String)
                    return Fail(kw.line, QStringLiteral("popup text expected"));
                if (!Translated(*Peek())) return TextExpected(kw.line);
                item.text = m_tokens[m_pos++].text;
                if (!MenuOptions(item.flags)) return false;
                // Set by the keyword and not by an option, after the options written between the
                // popup's text and its BEGIN have been read.
                item.flags |= MF_POPUP;
                if (!MenuItems(item.items, depth + 1)) return false;
            } else {
                return Fail(kw.line, QStringLiteral("MENUITEM or POPUP expected"));
            }
            items.append(item);
        }
        ++m_pos;
        return true;
    }

    bool MenuOptions(quint16& flags)
    {
        static const struct {
            const char* name;
            quint16 flag;
        } options[] = {{"CHECKED", MF_CHECKED},     {"GRAYED", MF_GRAYED}, {"INACTIVE", MF_DISABLED},
                       {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP},     {"MENUBARBREAK", MF_MENUBARBREAK}};
        for (;;) {
            // Commas between options are optional, so "GRAYED CHECKED" and "GRAYED, CHECKED" give
            // the same flags. The loop ends with the first pass in which no option matched.
            Accept(",");
            bool found = false;
            for (const auto& o : options) {
                if (Accept(o.name)) {
                    flags |= o.flag;
                    found = true;
                }
            }
            if (!found) return true;
        }
    }

    bool Menu(quint32 id, int line)
    {
        SkipLoadOptions();
        CMenuTemplate t;
        if (!MenuItems(t.items, 1)) return false;
        return AddEntry(ResTypes::Menu, id, t.Write(), line);
    }

    bool Accelerators(quint32 id, int line)
    {
        SkipLoadOptions();
        while (!AtEnd() && !PeekBegin())
            ++m_pos;
        if (!ExpectBegin()) return false;
        CAccelTemplate t;
        while (!PeekEnd()) {
            if (AtEnd()) return Fail(Line(), QStringLiteral("unterminated ACCELERATORS"));
            const int entryLine = Line();
            ACCEL a;
            QString event;
            bool isText = false;
            if (Peek()->kind == Token::String) {
                event = m_tokens[m_pos++].text;
                isText = true;
                // Two characters are allowed only with a leading ^, the notation for a control
                // character; a single ^ is the key itself.
                if (event.isEmpty() || event.size() > 2 || (event.size() == 2 && event[0] != u'^'))
                    return Fail(entryLine, QStringLiteral("accelerator key must be one character"));
            } else {
                Value v;
                if (!Expr(v)) return false;
                a.key = quint16(v.value);
            }
            if (!Accept(",")) return Fail(entryLine, QStringLiteral("accelerator command expected"));
            Value cmd;
            if (!Expr(cmd)) return false;
            a.cmd = quint32(cmd.value);
            controlsByFile[m_file].insert(a.cmd);
            bool virtKey = false;
            while (Accept(",")) {
                static const struct {
                    const char* name;
                    // ASCII is accepted with a flag of 0, so it changes nothing and merely spells
                    // out the default. Unlike menu options, each option here needs its comma.
                    quint8 flag;
                } options[] = {{"VIRTKEY", FVIRTKEY}, {"ASCII", 0},      {"NOINVERT", FNOINVERT},
                               {"ALT", FALT},         {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}};
                bool found = false;
                for (const auto& o : options) {
                    if (Accept(o.name)) {
                        a.fVirt |= o.flag;
                        virtKey = virtKey || o.flag == FVIRTKEY;
                        found = true;
                    }
                }
                if (!found) return Fail(entryLine, QStringLiteral("unknown accelerator option"));
            }
            // Done after the options, because the key depends on them: "a" becomes 65 with
            // VIRTKEY, whose codes for letters are the capitals, and 97 without it.
            if (isText) {
                if (event.size() == 2) {
                    const char16_t c = event[1].toUpper().unicode();
                    // The characters from @ to _ map to 0 to 31 by subtracting 64, the code of @:
                    // "^C" is 67 - 64 = 3.
                    if (c < u'@' || c > u'_') return Fail(entryLine, QStringLiteral("bad control character"));
                    a.key = quint16(c - u'@');
                } else {
                    a.key = virtKey ? event[0].toUpper().unicode() : event[0].unicode();
                }
            }
            if (!virtKey && (a.fVirt & (FSHIFT | FCONTROL)))
                return Fail(entryLine, QStringLiteral("SHIFT and CONTROL need VIRTKEY"));
            t.entries.append(a);
        }
        ++m_pos;
        return AddEntry(ResTypes::Accelerator, id, t.Write(), line);
    }

    // id TOOLBAR width, height BEGIN BUTTON id | SEPARATOR ... END
    bool Toolbar(quint32 id, int line)
    {
        SkipLoadOptions();
        Value w, h;
        if (!Expr(w) || !Accept(",") || !Expr(h)) return Fail(line, QStringLiteral("toolbar image size expected"));
        // Tested on the wide value before it is narrowed to 16 bits; a width of 65537 would
        // otherwise be stored as 1.
        if (w.value < 1 || h.value < 1 || w.value > 256 || h.value > 256)
            return Fail(line, QStringLiteral("bad toolbar image size"));
        if (!ExpectBegin()) return false;
        CToolbarTemplate t;
        t.width = quint16(w.value);
        t.height = quint16(h.value);
        while (!PeekEnd()) {
            if (AtEnd()) return Fail(Line(), QStringLiteral("unterminated TOOLBAR"));
            if (Accept("SEPARATOR")) {
                // A separator is stored as 0 in the list of commands, which is why a button's id
                // must be positive.
                t.items.append(0);
                continue;
            }
            if (!Accept("BUTTON")) return Fail(Line(), QStringLiteral("BUTTON or SEPARATOR expected"));
            Value cmd;
            if (!Expr(cmd)) return false;
            if (cmd.value <= 0) return Fail(Line(), QStringLiteral("toolbar button id must be positive"));
            t.items.append(quint32(cmd.value));
            controlsByFile[m_file].insert(quint32(cmd.value));
            if (t.items.size() > CToolbarTemplate::MaxItems) return Fail(Line(), QStringLiteral("too many buttons"));
        }
        ++m_pos;
        return AddEntry(ResTypes::Toolbar, id, t.Write(), line);
    }

    bool Image(quint16 type, quint32 id, int line)
    {
        SkipLoadOptions();
        const Token* t = Peek();
        if (!t || t->kind != Token::String) return Fail(line, QStringLiteral("image file name expected"));
        const QString name = t->text;
        ++m_pos;
        const QString path = Resolve(name, m_file);
        QFile f(path);
        // An empty path means that Resolve found nothing; both cases are reported alike, with the
        // name from the script.
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return Fail(line, QStringLiteral("cannot read ") + name);
        if (f.size() > kMaxImageFile) return Fail(line, name + QStringLiteral(" is too large"));
        const QByteArray data = f.readAll();
        // Compares the eight signature bytes that start every PNG file. Nothing else in the image
        // is examined.
        if (!data.startsWith("\x89PNG\r\n\x1a\n")) return Fail(line, name + QStringLiteral(" is not a PNG file"));
        return AddEntry(type, id, data, line);
    }

    // Runs after SelectTexts, so it meets no T(...) any more. Apart from LANGUAGE and STRINGTABLE,
    // a statement is an id followed by a keyword, which is why the second token decides.
    bool ParseTokens()
    {
        while (!AtEnd()) {
            const Token& t = m_tokens[m_pos++];
            // Constants such as LANG_ENGLISH need no definition here, as ParseArg accepts a lone
            // name without a value and the arguments are dropped.
            if (t.kind == Token::Word && t.text == QLatin1String("LANGUAGE")) {
                QList<Arg> args;
                if (!ParseArgs(args)) return false;
                continue;
            }
            if (t.kind == Token::Word && t.text == QLatin1String("STRINGTABLE")) {
                if (!StringTable()) return false;
                continue;
            }
            const Token* kind = Peek();
            if (t.kind != Token::Word || !kind || kind->kind != Token::Word)
                return Fail(t.line, QStringLiteral("unsupported statement ") + t.text);
            static const char* const types[] = {"DIALOG", "DIALOGEX", "MENU", "ACCELERATORS", "TOOLBAR", "ICON", "BITMAP"};
            bool known = false;
            for (const char* k : types)
                known = known || kind->text == QLatin1String(k);
            // Tested before the id, so an unsupported statement is reported as that and not as an
            // unknown id.
            if (!known) return Fail(t.line, QStringLiteral("unsupported statement ") + kind->text);
            quint32 id = 0;
            if (!ResourceId(t, id)) return false;
            const QString k = m_tokens[m_pos++].text;
            bool ok = false;
            if (k == QLatin1String("DIALOG") || k == QLatin1String("DIALOGEX"))
                ok = Dialog(id, k.endsWith(QLatin1String("EX")), t.line);
            else if (k == QLatin1String("MENU"))
                ok = Menu(id, t.line);
            else if (k == QLatin1String("ACCELERATORS"))
                ok = Accelerators(id, t.line);
            else if (k == QLatin1String("TOOLBAR"))
                ok = Toolbar(id, t.line);
            else if (k == QLatin1String("ICON"))
                ok = Image(ResTypes::Icon, id, t.line);
            else
                ok = Image(ResTypes::Bitmap, id, t.line);
            if (!ok) return false;
        }
        return true;
    }

    // LANGUAGES A, B: the languages of the script; every script of a run names the same.
    bool Languages(const QString& rest, int line)
    {
        QStringList langs;
        for (const QString& l : rest.split(u',')) {
            const QString name = l.trimmed();
            static const QRegularExpression word(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
            if (!word.match(name).hasMatch()) return Fail(line, QStringLiteral("bad language name \"%1\"").arg(name));
            if (langs.contains(name)) return Fail(line, QStringLiteral("language %1 named twice").arg(name));
            langs << name;
        }
        // Together with the test at the end of CompileFile this catches a mix of scripts with and
        // without languages in either order.
        if (!neutralScript.isEmpty())
            return Fail(line, QStringLiteral("%1 names no LANGUAGES while this script does").arg(neutralScript));
        if (languages.isEmpty()) {
            languages = langs;
            languagesFrom = QStringLiteral("%1:%2").arg(m_file).arg(line);
        }
        // The two loops compare the lists as sets, one for missing languages and one for extra
        // ones. The order may differ from script to script.
        for (const QString& l : languages) {
            if (!langs.contains(l)) return Fail(line, QStringLiteral("language %1 (named at %2) is missing").arg(l, languagesFrom));
        }
        for (const QString& l : langs) {
            if (!languages.contains(l)) return Fail(line, QStringLiteral("language %1 is named nowhere else (%2 names %3)").arg(l, languagesFrom, languages.join(QLatin1String(", "))));
        }
        // Empty only in the first run, which builds the first language named; main sets it for the
        // later ones.
        if (lang.isEmpty()) lang = languages.first();
        // Keeps this script's own order, since T(...) is read by it: after "LANGUAGES CHI, ENG"
        // the first text is the Chinese one.
        m_langs = langs;
        return true;
    }

    // Replaces each T("text", ...) of the tokens with the text of the language built.
    bool SelectTexts()
    {
        // Done on the tokens before parsing, so the parser need not know about languages in texts.
        // All places of a T(...) are checked in each run, whichever one is used.
        QList<Token> out;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const Token& t = m_tokens[i];
            const bool isT = t.kind == Token::Word && t.text == QLatin1String("T") && i + 1 < m_tokens.size() &&
                             m_tokens[i + 1].kind == Token::Punct && m_tokens[i + 1].text == u'(';
            if (!isT) {
                out.append(t);
                continue;
            }
            if (m_langs.isEmpty()) return Fail(t.line, QStringLiteral("T(...) in a script without LANGUAGES"));
            // Starts with one empty place; each comma opens another. A place may hold several
            // literals, and all of them go on to be joined by Text.
            QList<QList<Token>> texts(1);
            for (i += 2;; ++i) {
                if (i >= m_tokens.size()) return Fail(t.line, QStringLiteral("unterminated T("));
                const Token& u = m_tokens[i];
                if (u.kind == Token::String) {
                    texts.last().append(u);
                    // The mark tells Translated that letters are fine here, as the text came from
                    // a place of its own language.
                    texts.last().last().translated = true;
                } else if (u.text == u',') {
                    texts.append(QList<Token>());
                } else if (u.text == u')') {
                    break;
                } else {
                    return Fail(u.line, QStringLiteral("T(...) holds texts only"));
                }
            }
            for (qsizetype k = 0; k < texts.size(); ++k) {
                // A place without a literal, as in T("a", ), is refused; a language whose text is
                // really empty has to say so with "".
                if (texts[k].isEmpty()) return Fail(t.line, QStringLiteral("empty place in T(...)"));
            }
            if (texts.size() < m_langs.size())
                return Fail(t.line, QStringLiteral("text missing for %1").arg(m_langs.mid(texts.size()).join(QLatin1String(", "))));
            if (texts.size() > m_langs.size())
                return Fail(t.line, QStringLiteral("%1 texts for the languages %2").arg(texts.size()).arg(m_langs.join(QLatin1String(", "))));
            // With ENG, CHI and lang CHI this is place 1. The language is always found, because
            // Languages accepted the script only if it names the same set as the run.
            out.append(texts[m_langs.indexOf(lang)]);
        }
        m_tokens = std::move(out);
        return true;
    }

    bool CompileFile(const QString& path, int depth = 0)
    {
        // Ends a chain of scripts that include each other, which would otherwise recurse without
        // limit. Headers do not get this far, since their own includes are skipped.
        if (depth > 16) {
            m_file = path;
            return Fail(0, QStringLiteral("includes nested too deeply"));
        }
        const bool header = path.endsWith(QLatin1String(".h"));
        // A header already read in this run counts as success: its ids are still in names.
        if (header && !m_readHeaders.insert(QFileInfo(path).canonicalFilePath()).second) return true;
        QStringList lines;
        if (!ReadLines(path, lines)) return false;
        bool inBlock = false;
        QList<Token> tokens;
        QStringList code; // a header's lines without comments and directives
        std::map<QString, int> defines;
        QStringList langs;
        for (int n = 0; n < lines.size(); ++n) {
            const int lineNo = n + 1;
            const QString line = StripComments(lines[n], inBlock);
            // Set again for each line, because an include on the line before has changed it and
            // messages would name the wrong file.
            m_file = path;
            if (line.startsWith(u'#')) {
                // Keeps code in step with the header's lines, one entry each, so that HeaderIds
                // can work out line numbers by counting.
                code.append(QString());
                const QString directive = line.mid(1).trimmed();
                if (directive.startsWith(QLatin1String("include")) && !header) {
                    QString name = directive.mid(7).trimmed();
                    if (name.size() < 2) return Fail(lineNo, QStringLiteral("bad #include"));
                    // Takes off the first and last character, whichever delimiters they are, so
                    // "ids.h" and <ids.h> are searched for in the same way.
                    name = name.mid(1, name.size() - 2);
                    const QString found = Resolve(name, path);
                    if (found.isEmpty()) return Fail(lineNo, QStringLiteral("cannot find ") + name);
                    // The included file has its own tokens and languages.
                    std::swap(tokens, m_tokens);
                    const bool ok = CompileFile(found, depth + 1);
                    std::swap(tokens, m_tokens);
                    if (!ok) return false;
                } else if (directive.startsWith(QLatin1String("define"))) {
                    const QString rest = directive.mid(6).trimmed();
                    if (!Define(rest, lineNo)) return false;
                    const QString name = rest.section(u' ', 0, 0);
                    // Only a define that became an id is in names; include guards and macros stay
                    // out of the range check.
                    if (names.count(name)) defines[name] = lineNo;
                }
                continue;
            }
            if (header) {
                code.append(line);
                continue;
            }
            if (line.isEmpty()) continue;
            // The character after the word is tested, so that a longer word beginning with
            // LANGUAGES is not mistaken for it. A plain LANGUAGE statement is shorter and goes on
            // to the tokens.
            if (line.startsWith(QLatin1String("LANGUAGES")) && (line.size() == 9 || line[9].isSpace())) {
                // Must come before the first statement, though directives and comments may precede
                // it. A second such line in the script fails too.
                if (!tokens.isEmpty() || !langs.isEmpty()) return Fail(lineNo, QStringLiteral("LANGUAGES must come first"));
                if (!Languages(line.mid(9), lineNo)) return false;
                langs = m_langs;
                continue;
            }
            // Tokenize appends to m_tokens, so the local list is lent to it for the call and taken
            // back before the result is looked at.
            std::swap(tokens, m_tokens);
            const bool ok = Tokenize(line, lineNo);
            std::swap(tokens, m_tokens);
            if (!ok) return false;
        }
        m_file = path;
        if (header) {
            return HeaderIds(code.join(u'\n'), lines, std::move(defines));
        }
        // A script with no statements of its own has nothing to translate and need not name the
        // languages.
        if (langs.isEmpty() && !languages.isEmpty() && !tokens.isEmpty())
            return Fail(1, QStringLiteral("LANGUAGES expected: %1 names %2").arg(languagesFrom, languages.join(QLatin1String(", "))));
        // Remembered so that a LANGUAGES line in a later script fails and can name this one.
        if (langs.isEmpty() && !tokens.isEmpty()) neutralScript = path;
        m_langs = langs;
        m_tokens = std::move(tokens);
        m_pos = 0;
        return SelectTexts() && ParseTokens();
    }

    // The ids of header that the sources name must exist in the templates of the scripts beside it.
    bool CheckIds(const QString& header, const QStringList& sources)
    {
        m_file = header;
        const QString dir = QFileInfo(header).absolutePath();
        // A script belongs to the header's family when it lies in the very same folder; subfolders
        // do not count.
        auto family = [&](const QString& file) { return QFileInfo(file).absolutePath() == dir; };
        std::set<quint32> controls;
        for (const auto& [file, ids] : controlsByFile) {
            if (family(file)) controls.insert(ids.begin(), ids.end());
        }
        // Texts are left out, as a string may happen to have the number of a missing template.
        // With dialogOnly a menu or toolbar of that number does not count either.
        auto hasTemplate = [&](quint32 id, bool dialogOnly) {
            for (const auto& [key, file] : entryFiles) {
                if (key.second != id || !family(file) || key.first == ResTypes::String) continue;
                if (!dialogOnly || key.first == ResTypes::Dialog) return true;
            }
            return false;
        };
        const QString canonical = QFileInfo(header).canonicalFilePath();
        static const QRegularExpression identifier(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
        for (const QString& source : sources) {
            if (QFileInfo(source).canonicalFilePath() == canonical) continue; // the header names them all
            QStringList lines;
            if (!ReadLines(source, lines)) return false;
            bool inBlock = false;
            for (int n = 0; n < lines.size(); ++n) {
                // Without its comments, so an id merely mentioned in one need not exist. Names
                // inside string literals are still looked at.
                const QString line = StripComments(lines[n], inBlock);
                for (auto m = identifier.globalMatch(line); m.hasNext();) {
                    const QString name = m.next().captured();
                    auto d = definitions.find(name);
                    // Skips words that are no ids, ids made at run time and ids of other headers.
                    // The last test uses canonical paths, as the same header may have been reached
                    // by a different spelling.
                    if (d == definitions.end() || d->second.runtime ||
                        QFileInfo(d->second.header).canonicalFilePath() != canonical)
                        continue;
                    const quint32 id = d->second.value;
                    // The camel-case form needs a capital after its three letters: IdsTitle is
                    // taken for a text id, while a word like Idsome is not.
                    auto starts = [&](const char* upper, const char* camel) {
                        return name.startsWith(QLatin1String(upper)) ||
                               (name.startsWith(QLatin1String(camel)) && name.size() > 3 && name[3].isUpper());
                    };
                    QString missing;
                    // Looks at the entries of the language being built. As each language has a run
                    // of its own with the same checks, a text has to exist in all of them. An id
                    // that fits none of the prefixes is not checked.
                    if (starts("IDS_", "Ids")) {
                        if (!entries.count({quint16(ResTypes::String), id})) missing = QStringLiteral("a text in ") + lang;
                    } else if (starts("IDD_", "Idd")) {
                        if (!hasTemplate(id, true)) missing = QStringLiteral("a dialog template");
                    } else if (starts("IDM_", "Idm") || starts("IDR_", "Idr")) {
                        if (!hasTemplate(id, false)) missing = QStringLiteral("a template");
                    } else if (starts("IDC_", "Idc") || name.startsWith(QLatin1String("ID_"))) {
                        if (!controls.count(id)) missing = QStringLiteral("a control of a template");
                    }
                    if (!missing.isEmpty()) {
                        m_file = source;
                        // Stops at the first id that is missing, with m_file set to the source
                        // that names it and not to the header.
                        return Fail(n + 1, QStringLiteral("%1 (%2, %3) is not %4 beside %5")
                                               .arg(name)
                                               .arg(qint32(id))
                                               .arg(d->second.where, missing, QFileInfo(header).fileName()));
                    }
                }
            }
        }
        return true;
    }
};

} // namespace

// One --check-ids group of the command line; the sources are the plain arguments up to the next
// such option.
struct IdCheck {
    QString header;
    QStringList sources;
};

// One run of the compiler over every script, building the bundle of one language.
static bool Run(Compiler& c, const QStringList& scripts, const QList<IdCheck>& checks)
{
    // All scripts are compiled before the first check, because a header's ids may be met by
    // templates of any script of the run.
    for (const QString& s : scripts) {
        if (!c.CompileFile(s)) return false;
    }
    for (const IdCheck& check : checks) {
        if (!c.CheckIds(check.header, check.sources)) return false;
    }
    return true;
}

static bool Write(const QString& output, const Compiler& c)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier bundle as it was.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(CResourceBundle::Build(c.entries)) < 0 || !out.flush() ||
        !out.commit()) {
        fprintf(stderr, "orvix-rescomp: cannot write %s\n", qPrintable(output));
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QStringList includeDirs;
    QString output;
    QStringList scripts;
    QList<IdCheck> checks;
    // Once --check-ids has been seen, plain arguments are its sources, so the scripts have to come
    // before it. -o and -I are recognised in any place.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == QLatin1String("-I") && i + 1 < args.size())
            includeDirs << args[++i];
        else if (args[i] == QLatin1String("--check-ids") && i + 1 < args.size())
            checks.append(IdCheck{args[++i], {}});
        else if (!checks.isEmpty())
            checks.last().sources << args[i];
        else
            scripts << args[i];
    }
    // A wrong command line ends with 2, a failed compilation or write with 1, so a build script
    // can tell them apart.
    if (output.isEmpty() || scripts.isEmpty()) {
        fprintf(stderr, "usage: orvix-rescomp -o OUTPUT [-I DIR]... SCRIPT.rc... [--check-ids HEADER SOURCE...]...\n");
        return 2;
    }
    // The first run finds the languages and builds the first; each other language has its own run.
    QList<Compiler> runs(1);
    runs[0].includeDirs = includeDirs;
    // The test for the end is at the bottom because the number of languages is known only after
    // the first run. Without languages it is 0 and the loop ends after one run; with two, run 0
    // adds run 1, and that one is the last.
    for (qsizetype k = 0;; ++k) {
        if (!Run(runs[k], scripts, checks)) {
            fprintf(stderr, "orvix-rescomp: %s\n", qPrintable(runs[k].error));
            return 1;
        }
        if (k + 1 >= runs[0].languages.size()) break;
        // A new object with no names or entries, so the scripts and headers are read again for
        // each language. Only the list of languages is carried over, and with lang preset
        // Languages leaves it alone.
        Compiler next;
        next.includeDirs = includeDirs;
        next.languages = runs[0].languages;
        next.languagesFrom = runs[0].languagesFrom;
        next.lang = runs[0].languages[k + 1];
        runs.append(next);
    }
    if (runs[0].languages.isEmpty()) return Write(output, runs[0]) ? 0 : 1;
    // Reached only when the runs for all languages and their checks have succeeded, so an error in
    // one language leaves all existing bundles untouched. An output of "res" gives res_ENG and
    // res_CHI.
    for (const Compiler& c : runs) {
        if (!Write(output + u'_' + c.lang, c)) return 1;
    }
    return 0;
}
