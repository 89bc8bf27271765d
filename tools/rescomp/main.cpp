// orvix-rescomp: compiles resource scripts into one language bundle
// (platform/ResourceBundle.h has the bundle's layout).
//
//   orvix-rescomp -o OUTPUT [-I DIR]... SCRIPT.rc...
//
// Scripts are UTF-8. Understood: #include "file" (a header contributes its
// "#define NAME number" lines, another script is compiled in place), #define,
// and STRINGTABLE blocks (BEGIN/END or braces) of lines "ID "text"", where ID is
// a number or a defined name and the text a C string literal ("" also stands for
// one quote; adjacent literals join). Other # lines and LANGUAGE lines are skipped.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <map>

#include "platform/ResourceBundle.h"

namespace {

struct Compiler {
    QStringList includeDirs;
    std::map<QString, quint32> names;
    std::map<std::pair<quint16, quint32>, QByteArray> entries;
    QString error;

    bool Fail(const QString& file, int line, const QString& what)
    {
        error = QStringLiteral("%1(%2): %3").arg(file).arg(line).arg(what);
        return false;
    }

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
        return out.trimmed();
    }

    bool Number(const QString& token, quint32& value) const
    {
        QString t = token;
        while (t.startsWith(u'(') && t.endsWith(u')'))
            t = t.mid(1, t.size() - 2).trimmed();
        bool ok = false;
        value = t.toUInt(&ok, 0);
        if (ok) return true;
        auto it = names.find(t);
        if (it == names.end()) return false;
        value = it->second;
        return true;
    }

    // Reads the string literals at the start of s; false when s is not literals only.
    static bool Literals(QStringView s, QString& text)
    {
        text.clear();
        qsizetype i = 0;
        bool any = false;
        for (;;) {
            while (i < s.size() && s[i].isSpace())
                ++i;
            if (i == s.size()) return any;
            if (s[i] == u'L' && i + 1 < s.size() && s[i + 1] == u'"') ++i;
            if (s[i] != u'"') return false;
            ++i;
            for (;;) {
                if (i >= s.size()) return false;
                const QChar c = s[i++];
                if (c == u'"') {
                    if (i < s.size() && s[i] == u'"') {
                        text += u'"';
                        ++i;
                        continue;
                    }
                    break;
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
                case u'x': {
                    qsizetype j = i;
                    while (j < s.size() && j - i < 4 && isxdigit(s[j].toLatin1()))
                        ++j;
                    text += QChar(char16_t(s.mid(i, j - i).toString().toUInt(nullptr, 16)));
                    i = j;
                    break;
                }
                default: text += e; break;
                }
            }
            any = true;
        }
    }

    bool Define(const QString& file, int lineNo, const QString& rest)
    {
        const QStringList parts = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() < 2) return true; // a define without a value names no resource
        quint32 v = 0;
        if (!Number(parts.mid(1).join(u' '), v)) return true; // not a number: not an id
        names[parts[0]] = v;
        return true;
    }

    bool CompileFile(const QString& path, int depth = 0)
    {
        if (depth > 16) return Fail(path, 0, QStringLiteral("includes nested too deeply"));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return Fail(path, 0, f.errorString());
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        const bool header = path.endsWith(QLatin1String(".h"));
        bool inBlock = false;
        enum { Top, TableHead, Table } state = Top;
        for (int n = 0; n < lines.size(); ++n) {
            const int lineNo = n + 1;
            const QString line = StripComments(lines[n], inBlock);
            if (line.isEmpty()) continue;
            if (line.startsWith(u'#')) {
                const QString directive = line.mid(1).trimmed();
                if (directive.startsWith(QLatin1String("include"))) {
                    QString name = directive.mid(7).trimmed();
                    if (name.size() < 2) return Fail(path, lineNo, QStringLiteral("bad #include"));
                    name = name.mid(1, name.size() - 2);
                    const QString found = Resolve(name, path);
                    if (found.isEmpty()) return Fail(path, lineNo, QStringLiteral("cannot find ") + name);
                    if (!CompileFile(found, depth + 1)) return false;
                } else if (directive.startsWith(QLatin1String("define"))) {
                    Define(path, lineNo, directive.mid(6).trimmed());
                }
                continue;
            }
            if (header) continue;
            const QString word = line.section(u' ', 0, 0);
            switch (state) {
            case Top:
                if (word == QLatin1String("STRINGTABLE"))
                    state = TableHead;
                else if (word != QLatin1String("LANGUAGE"))
                    return Fail(path, lineNo, QStringLiteral("unsupported statement ") + word);
                break;
            case TableHead:
                if (line == QLatin1String("BEGIN") || line == QLatin1String("{")) state = Table;
                break; // options of the table are skipped
            case Table: {
                if (line == QLatin1String("END") || line == QLatin1String("}")) {
                    state = Top;
                    break;
                }
                const qsizetype quote = line.indexOf(u'"');
                if (quote < 0) return Fail(path, lineNo, QStringLiteral("string entry without text"));
                QString idText = line.left(quote).trimmed();
                if (idText.endsWith(u',')) idText.chop(1);
                quint32 id = 0;
                if (!Number(idText.trimmed(), id)) return Fail(path, lineNo, QStringLiteral("unknown id ") + idText);
                QString text;
                if (!Literals(QStringView(line).mid(quote), text))
                    return Fail(path, lineNo, QStringLiteral("malformed string literal"));
                auto key = std::make_pair(quint16(ResTypes::String), id);
                if (entries.count(key)) return Fail(path, lineNo, QStringLiteral("duplicate string id %1").arg(id));
                entries[key] = CResourceBundle::StringData(text);
                break;
            }
            }
        }
        if (state != Top && !header) return Fail(path, lines.size(), QStringLiteral("unterminated STRINGTABLE"));
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Compiler c;
    QString output;
    QStringList scripts;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == QLatin1String("-I") && i + 1 < args.size())
            c.includeDirs << args[++i];
        else
            scripts << args[i];
    }
    if (output.isEmpty() || scripts.isEmpty()) {
        fprintf(stderr, "usage: orvix-rescomp -o OUTPUT [-I DIR]... SCRIPT.rc...\n");
        return 2;
    }
    for (const QString& s : scripts) {
        if (!c.CompileFile(s)) {
            fprintf(stderr, "orvix-rescomp: %s\n", qPrintable(c.error));
            return 1;
        }
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(CResourceBundle::Build(c.entries)) < 0 || !out.flush() ||
        !out.commit()) {
        fprintf(stderr, "orvix-rescomp: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
