// The order-entry lists of the settings store: price types, multi-destination and swipe
// lists, custom routes, the quick order-entry destination keys and the tab orders.
#include "app/settings/SettingsStore.h"

#include "core/cache/SwipeOrder.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/texts/SmallUtils.h"

namespace {
const QString kPriceTypes = QStringLiteral("OES-PriceTypes");
const QString kMultiLists = QStringLiteral("OES-MultiLists");
const QString kOptMultiLists = QStringLiteral("OES-OptMultiLists");
const QString kSwipeLists = QStringLiteral("OES-SwipeLists");

// The parts between commas in order, empty ones left out, repeats kept.
QStringList SplitKeepingRepeats(const QString& text)
{
    QStringList list;
    for (const QString& part : text.split(QLatin1Char(',')))
        if (!part.isEmpty()) list.append(part);
    return list;
}

// The entries of a section as the whole-section read gives them, at most what a buffer
// of bufferSize characters holds ("key=value" and a terminator each).
Ini::KeyValues ReadSectionEntries(const QString& section, const QString& file, int bufferSize)
{
    Ini::KeyValues pairs = Ini::ReadSection(section, file);
    qsizetype used = 0;
    // An entry costs its name, the "=", its value and a terminator, so "AB=XYZ" takes 7
    // characters. One more is held back for the end of the section. The first entry that no longer
    // fits is dropped whole with those after it, so no value is cut in half.
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        used += pairs[i].first.size() + 1 + pairs[i].second.size() + 1;
        if (used > bufferSize - 1) {
            pairs.resize(i);
            break;
        }
    }
    return pairs;
}

// "name=value" entries until the first one without a name or a value. False when the section holds
// no entry at all (only then do the older keys move in).
bool ReadListSection(const QString& section, const QString& file, bool brackets, QMap<QString, QStringList>& lists)
{
    const Ini::KeyValues entries = ReadSectionEntries(section, file, 4096);
    for (const auto& [name, value] : entries) {
        // A nameless or valueless entry ends the reading, and the lists before it stay. The result
        // is still true then, because the return looks at the entries and not at the lists: a
        // section with a bad entry does not bring the older key back in.
        if (name.isEmpty() || value.isEmpty()) break;
        QStringList list;
        SplitCommaList(value, list);
        // The brackets exist in memory only: "A=X,Y" is kept under "[A]" when brackets is set, and
        // WriteListSection takes them off again. A name that comes twice keeps its later list.
        lists.insert(brackets ? QLatin1Char('[') + name + QLatin1Char(']') : name, list);
    }
    return !entries.isEmpty();
}

// The single list of earlier versions, kept in the desktop file: moved into lists as "[MULTI]"
// and its key deleted. True when there was one.
bool TakeOlderMultiList(const QString& section, const QString& key, const QString& desktop,
                        QMap<QString, QStringList>& lists)
{
    QString older;
    ReadIniString(section, key, QString(), older, 2048, desktop);
    if (older.isEmpty()) return false;
    SplitCommaList(older, lists[QStringLiteral("[MULTI]")]);
    Ini::DeleteKey(section, key, desktop);
    return true;
}

// Rewrites the section from nothing. Without the delete, a list removed in memory would stay in
// the file and return at the next load.
void WriteListSection(const QString& section, const QString& file, const QMap<QString, QStringList>& lists)
{
    Ini::DeleteSection(section, file);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QString name = it.key();
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        WriteIniString(section, name, JoinCommaList(it.value()), file);
    }
}

// "key_value," pairs: a pair counts only with its "_" before its ","; a last pair
// without a following "," is not taken.
template <class Take>
void ParsePairs(QString text, Take take)
{
    for (;;) {
        // Each round handles the text up to the first comma and then cuts it off, so the loop ends
        // when no comma is left. A comma at the very start ends it too, with the pairs behind it
        // unread.
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma <= 0) return;
        const qsizetype under = text.indexOf(QLatin1Char('_'));
        // The first "_" divides the pair: "1_AB_C," gives "1" and "AB_C". When the first "_"
        // stands behind the comma it belongs to a later pair, so this part is skipped and the
        // parse goes on. A take that returns false ends it; the tab orders stop that way when they
        // are full.
        if (under >= 0 && under < comma) {
            if (!take(text.left(under), text.mid(under + 1, comma - under - 1))) return;
        }
        text.remove(0, comma + 1);
    }
}

} // namespace

// Sets the built-in lists first and then replaces those for which the file has a text, so a
// missing or empty key keeps the defaults.
void CSettingsStore::LoadPriceTypes()
{
    m_PriceChoices = {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                      LoadResString(IDS_WORD_ASK_PAREN), QStringLiteral("MKT"), QStringLiteral("MKT CLO"),
                      QStringLiteral("PEG"), LoadResString(IDS_WORD_YCLO_PAREN), LoadResString(IDS_WORD_OPB_PAREN),
                      LoadResString(IDS_WORD_OPA_PAREN), QStringLiteral("MTL"), QStringLiteral("CLO")};
    m_StopTypes = {QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO"), QStringLiteral("S-STP"),
                   QStringLiteral("S-STP LMT"), QStringLiteral("T-STP")};
    m_Tifs = {QStringLiteral("DAY"), QStringLiteral("OPG"), QStringLiteral("IOC"), QStringLiteral("GTC"),
              QStringLiteral("GTX"), QStringLiteral("EXT"), QStringLiteral("NOW"), QStringLiteral("FOK"),
              QStringLiteral("GTD")};
    const QString& file = Global().m_desktopFile;
    const std::pair<const char*, QStringList*> lists[] = {
        {"Prices", &m_PriceChoices}, {"Types", &m_StopTypes}, {"Tifs", &m_Tifs}};
    for (const auto& [key, list] : lists) {
        QString value;
        ReadIniString(kPriceTypes, QLatin1String(key), QString(), value, 1096, file);
        if (!value.isEmpty()) *list = SplitKeepingRepeats(value);
    }
    // A price word saved while another language was shown ("(最新价)" read in English) is the
    // shown language's word: the order windows look the list up by it.
    for (QString& word : m_PriceChoices)
        for (quint32 id : {IDS_WORD_LAST_PAREN, IDS_WORD_BID_PAREN, IDS_WORD_ASK_PAREN, IDS_WORD_YCLO_PAREN,
                           IDS_WORD_OPB_PAREN, IDS_WORD_OPA_PAREN})
            if (word != LoadResString(id) && LoadResStringEveryLanguage(id).contains(word)) word = LoadResString(id);
}

void CSettingsStore::SavePriceTypes()
{
    const QString& file = Global().m_desktopFile;
    WriteIniString(kPriceTypes, QStringLiteral("Prices"), m_PriceChoices.join(QLatin1Char(',')), file);
    WriteIniString(kPriceTypes, QStringLiteral("Types"), m_StopTypes.join(QLatin1Char(',')), file);
    WriteIniString(kPriceTypes, QStringLiteral("Tifs"), m_Tifs.join(QLatin1Char(',')), file);
}

// The two sets are loaded apart, each falling back to its own older key when its section holds no
// entry. Taking an older list deletes its key, so the result is saved at once; otherwise the list
// would be gone after this run.
void CSettingsStore::LoadMultiLists()
{
    ClearMultiLists();
    const QString& desktop = Global().m_desktopFile;
    bool save = false;
    if (!ReadListSection(kMultiLists, m_globalIni, true, m_MultiLists))
        save = TakeOlderMultiList(QStringLiteral("OES-General"), QStringLiteral("MultiDests"), desktop, m_MultiLists);
    if (!ReadListSection(kOptMultiLists, m_globalIni, true, m_OptMultiLists))
        save |= TakeOlderMultiList(QStringLiteral("OES-Ooe"), QStringLiteral("OptMultiDests"), desktop, m_OptMultiLists);
    if (save) SaveMultiLists();
}

void CSettingsStore::SaveMultiLists()
{
    WriteListSection(kMultiLists, m_globalIni, m_MultiLists);
    WriteListSection(kOptMultiLists, m_globalIni, m_OptMultiLists);
}

void CSettingsStore::LoadSwipeLists()
{
    ClearSwipeLists();
    const QString& desktop = Global().m_desktopFile;
    const QString misc = QStringLiteral("OES-Misc");
    const QString olderKey = QStringLiteral("SwipeDests");
    if (!ReadListSection(kSwipeLists, m_globalIni, false, m_SwipeLists)) {
        QString older;
        ReadIniString(misc, olderKey, QString(), older, 2048, desktop);
        if (!older.isEmpty()) {
            const QString name = QStringLiteral("DEFAULT");
            SplitCommaList(older, m_SwipeLists[name]);
            SaveSwipeLists();
            // Set in memory as well as in the file, because LoadUserSettings has already read
            // "DefSwipe" by now. Without it the new default would count only from the next load.
            m_DefSwipe = name;
            WriteIniString(misc, QStringLiteral("DefSwipe"), name, m_globalIni);
        }
    }
    Ini::DeleteKey(misc, olderKey, desktop);
    BuildSwipeRouting();
}

void CSettingsStore::SaveSwipeLists()
{
    WriteListSection(kSwipeLists, m_globalIni, m_SwipeLists);
}

void CSettingsStore::BuildSwipeRouting()
{
    ClearSwipeRouting();
    for (auto it = m_SwipeLists.cbegin(); it != m_SwipeLists.cend(); ++it) AddSwipeRouting(it.key(), it.value());
}

// Adds the books of one list to the routing kept under its name, without clearing what is there;
// BuildSwipeRouting does that. Where two destinations share a book the later one wins, because
// insert replaces the value: if X and then Y both give book B, B leads to Y.
void CSettingsStore::AddSwipeRouting(const QString& name, const QStringList& dests)
{
    QHash<QString, QString>& routing = m_SwipeRouting[name];
    // A "_^" in the list name, as in "A_^", makes the destination lookup use 'O'; other names use
    // 'E'.
    const char instrument = name.contains(QStringLiteral("_^")) ? 'O' : 'E';
    for (const QString& dest : dests)
        for (const QString& book : SwipeBookIds(Global().GetRoutedDest(dest, instrument))) routing.insert(book, dest);
}

void CSettingsStore::LoadRoutes()
{
    const QString& file = Global().m_desktopFile;
    const std::pair<const char*, QMap<QString, QString>*> maps[] = {{"OES-Routes", &m_Routes},
                                                                     {"OES-OoeRoutes", &m_OptRoutes}};
    for (const auto& [section, routes] : maps) {
        routes->clear();
        // An entry without a name or value is only passed over here, where ReadListSection would
        // stop at it.
        for (const auto& [name, value] : ReadSectionEntries(QLatin1String(section), file, 1024))
            if (!name.isEmpty() && !value.isEmpty()) routes->insert(name, value);
    }
}

// Fills a map for lookup by key and a list that keeps the order of the text. "1_A,2_B,1_C," leaves
// the map with 1 to C and 2 to B, while the list holds A, B, C.
void CSettingsStore::LoadQuickOeDestMap()
{
    m_QuickOeDestMap.clear();
    m_QuickOeDestList.clear();
    QString text;
    ReadIniString(QStringLiteral("OES-QuickOE"), QStringLiteral("DestMap"), QString(), text, 4096,
                  Global().m_desktopFile);
    ParsePairs(text, [this](const QString& key, const QString& dest) {
        m_QuickOeDestMap.insert(key, dest);
        m_QuickOeDestList.append(dest);
        return true;
    });
    // Handed over even when the list is empty, so that a cycle from an earlier load does not stay.
    Global().SetQuickOeCycle(m_QuickOeDestList);
}

// Reads one tab order by the section, key, file and default text of its table entry. KeyOf's
// result is used unchecked, so the member has to be in one of the key tables. False means that
// there was no text and the order is blank; the callers then add no fields.
bool CSettingsStore::LoadTabOrder(CTabOrder CSettingsStore::*member)
{
    const KeyDef& k = *KeyOf(member);
    CTabOrder& order = this->*member;
    order.fill(CTabOrderEntry());
    QString text;
    ReadIniString(QLatin1String(k.section), QLatin1String(k.key), QLatin1String(k.text), text, 512, FileOf(k));
    if (text.isEmpty()) return false;
    int n = 0;
    ParsePairs(text, [&](const QString& id, const QString& flag) {
        order[n++] = {Wire::ToInt(id), Wire::ToInt(flag)};
        return n < TabOrderSize;
    });
    return true;
}

// Fields added after older settings were saved join the order, skipped by the tab key.
void CSettingsStore::LoadLevelOneTabOrder()
{
    // Places 13 to 15, counted from 0, take the added fields where they are blank. An older text
    // of 13 pairs gets 19, 20 and 24 there; the built-in text of 15 pairs, which already has 19
    // and 20, gets just 24 at place 15.
    if (!LoadTabOrder(&CSettingsStore::m_L1TabOrder)) return;
    const int added[] = {19, 20, 24};
    for (int i = 0; i < 3; ++i)
        if (m_L1TabOrder[13 + i] == CTabOrderEntry()) m_L1TabOrder[13 + i] = {added[i], 0};
}

void CSettingsStore::LoadLevelTwoTabOrder()
{
    // The same for places 14 to 19. The built-in text fills 17 places, 0 to 16, so it gets 23, 24
    // and 22 at 17, 18 and 19.
    if (!LoadTabOrder(&CSettingsStore::m_L2TabOrder)) return;
    const int added[] = {19, 20, 21, 23, 24, 22};
    for (int i = 0; i < 6; ++i)
        if (m_L2TabOrder[14 + i] == CTabOrderEntry()) m_L2TabOrder[14 + i] = {added[i], 0};
}

// ---- order-entry settings pages (Level I and Level II OE): tab-order texts

void CSettingsStore::ParseTabOrder(const QString& text, CTabOrder& order)
{
    order.fill(CTabOrderEntry());
    int n = 0;
    ParsePairs(text, [&](const QString& id, const QString& flag) {
        order[n++] = {Wire::ToInt(id), Wire::ToInt(flag)};
        return n < TabOrderSize;
    });
}

QString CSettingsStore::FormatTabOrder(const CTabOrder& order)
{
    QString text = QStringLiteral("");
    // Each pair ends with a comma, the last one too, because ParsePairs drops a pair without one.
    // Entries with a negative id or flag are left out, and the entries behind them move up when
    // the text is read again.
    for (const CTabOrderEntry& entry : order)
        if (entry.id >= 0 && entry.flag >= 0) text += QStringLiteral("%1_%2,").arg(entry.id).arg(entry.flag);
    return text;
}
