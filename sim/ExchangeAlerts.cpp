#include "sim/ExchangeAlerts.h"

#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/AlertMsgs.h"

#include <QtGlobal>

namespace SimExchangeAlerts {

void Fill(CAlert2Msg& msg, int i, double last)
{
    // The reference price is the last trade, the clearing price moving around it from one alert to
    // the next (up to 20 cents either side, as the imbalance's buyers and sellers meet), the
    // indication a half either side (each to the cent).
    const auto cents = [](double v) { return qRound64(v * 100) / 100.0; };
    const double reference = cents(last > 0 ? last : 100);
    msg.m_type = int(MsgTypes::Alert2Msg);
    switch (i % Kinds) {
    case 0: // closing imbalance on the buy side (first flag byte bits 0-1)
        msg.m_StatusBits = 1;
        msg.m_BuyVolume = 1000 * (i % 7 + 1);
        msg.m_ClearingPrice = cents(reference + 0.01 * double((i * 7) % 41 - 20));
        msg.m_ReferencePrice = reference;
        msg.m_PairedQty = 2000 * (i % 3 + 1);
        msg.m_PriceFlags = Alert2Fields::ClearingPriceValid | Alert2Fields::ReferencePriceValid;
        break;
    case 1: // trading halt, news dissemination (bits 2-4)
        msg.m_StatusBits = 2 << 2;
        msg.m_HaltReason = 'D';
        break;
    case 2: // price indication (bit 5) with its range
        msg.m_StatusBits = 0x20;
        msg.m_StatusCode = 5;
        msg.m_IndicationHigh = cents(reference + 0.5);
        msg.m_IndicationLow = cents(reference - 0.5);
        msg.m_PriceFlags = Alert2Fields::IndicationHighValid | Alert2Fields::IndicationLowValid;
        break;
    case 3: // short-sale restriction activated (security information, second byte bit 5)
        msg.m_StatusBits = 0x20 << 8;
        msg.m_ShortSaleBits = 2;
        break;
    case 4: // information imbalance on the sell side (second byte bits 6-7)
        msg.m_StatusBits = 2u << 14;
        msg.m_SellVolume = 500 * (i % 5 + 1);
        break;
    default: // a Nasdaq halt, news pending
        msg.m_type = int(MsgTypes::NasdaqAlertMsg);
        msg.m_Exch = QStringLiteral("Q");
        msg.m_StatusBits = 2 << 2;
        msg.m_HaltReasonCode = QStringLiteral("T1");
        break;
    }
}

} // namespace SimExchangeAlerts
