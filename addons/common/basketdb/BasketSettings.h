#pragma once
// "basket.ini", the basket add-on's settings file in the program folder, and the two display keys it
// takes from orvix's "$JuxLast.ini": the reader that fills the basket window's settings in the order
// the window applies them, and the writers of the sequence number, divisors and index types.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "addons/common/util/AddonError.h"

// Keys compare without case; order of adding kept.
template <class T> using CNamedList = QList<QPair<QString, T>>;

struct CBasketSettings {
    static constexpr int StockColumns = 20, BasketColumns = 13, ButtonFlags = 21;
    static constexpr qint32 ButtonFace = -2147483633;

    qint16 volThousands = 0;
    qint32 volThreshold = 0;
    std::array<bool, 5> install{};
    // The columns' widths in twips: in, the window's current ones.
    std::array<double, StockColumns> stockWidths{};
    std::array<double, BasketColumns> basketWidths{};
    QString itemsColsFlags, infoColsFlags;
    qint16 showMOO = 0, showMOC = 0;
    QString buttonsFlags;
    QStringList itemsPositions, infoPositions;
    bool colorOrderButtons = false;
    qint32 buyColor = ButtonFace, sellColor = ButtonFace, shortColor = ButtonFace;
    qint16 shareRounding = 0;
    bool confirmSend = false, confirmCancel = false, confirmChange = false;
    qint16 tradeSeqNum = 0;
    qint32 basketSeqNum = 0;
    qint16 basketButtons = 0;
    bool showBasketInfo = false;
    qint16 showAllBaskets = 0;
    qint32 reserveQty = 0;
    bool useReserve = false;
    qint16 numDecimals = 0;
    CNamedList<double> divisors;
    CNamedList<QString> indexTypes;
    // The groups some reading reached: the window writes back only what was read from the file, never
    // what it holds for keys a reading ended before.
    bool widthsRead = false, colsFlagsRead = false, buttonsRead = false, positionsRead = false;
    bool divisorsRead = false, indexTypesRead = false;
};

class CBasketIni {
public:
    static constexpr char FileName[] = "basket.ini";
    static constexpr char StationFileName[] = "$JuxLast.ini";
    static constexpr char ErrorCaption[] = "Basket Startup Error";
    static const char* const InstallKeys[5];

    explicit CBasketIni(const QString& programFolder);
    const QString& Path() const { return m_path; }

    struct Reading {
        // Every key was read.
        bool complete = false;
        // The message to show (caption ErrorCaption); empty when the reading ended silently or did not end.
        QString message;
        // The key the reading ended at.
        QString stoppedAt;
    };
    // Reads both files in order into s; the values after the key a reading ends at keep what s held.
    // layoutStep runs the one-time column-layout step of an Install key still 0 (the key is then
    // written "1"). today: the local date "yyyymmdd".
    Reading Load(CBasketSettings& s, const QString& today, const std::function<void(const QString& key)>& layoutStep);

    void SaveBasketSeqNum(qint32 n);
    // One entry for each basket of the list, in its order: 1 and "Price Weighted" for one without.
    void SaveDivisors(const QStringList& baskets, const CNamedList<double>& divisors);
    void SaveIndexTypes(const QStringList& baskets, const CNamedList<QString>& types);

    // The lists' text form ("A_2,B_0.5,"): the last part, after the last ",", is not an entry. False
    // with error for an entry without "_" or a name twice; notNumber: a divisor that is no number.
    static bool ParseDivisors(const QString& text, CNamedList<double>& out, bool* notNumber, CAddonError* error);
    static bool ParseIndexTypes(const QString& text, CNamedList<QString>& out, CAddonError* error);

private:
    QString m_folder, m_path;
};
