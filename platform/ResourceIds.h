#pragma once
// Ids of the resources in the language bundles (resources/<lang>/*.rc include
// this file; the resource compiler reads its #define lines).

// Order sides
#define IDS_SIDE_BUY 2709
#define IDS_SIDE_SELL 2710
#define IDS_SIDE_SHORT 2711
#define IDS_SIDE_BUY_MINUS 2906
#define IDS_SIDE_SELL_PLUS 2907
#define IDS_SIDE_SHORT_EXEMPT 2908
#define IDS_SIDE_BUY_COVER 3232

// Price words that carry no limit price
#define IDS_PRICE_MKT 2879
#define IDS_PRICE_PEG 2880
#define IDS_PRICE_MKT_CLO 3063
#define IDS_PRICE_CLO 3064
#define IDS_PRICE_MTL 3065

// Execution sides
#define IDS_EXEC_SIDE_BOT 3791
#define IDS_EXEC_SIDE_SLD 3792
#define IDS_EXEC_SIDE_SLD_SHORT 3793
#define IDS_EXEC_SIDE_BOT_MINUS 3794
#define IDS_EXEC_SIDE_SLD_PLUS 3795
#define IDS_EXEC_SIDE_SLD_SHORT_EXEMPT 3796
#define IDS_EXEC_SIDE_BOT_COVER 3797

// Peg references
#define IDS_PEG_PRIMARY 6538
#define IDS_PEG_MARKET 6539
#define IDS_PEG_MID_MARKET 6540
#define IDS_PEG_BEST 6541

// The platform's dialog button and command ids.
#define IDC_STATIC (-1)
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define ID_SEPARATOR 0
#define ID_APP_EXIT 0xE141

// Login dialog
#define IDD_LOGIN 679
#define IDC_LOGIN_TRADER 1000
#define IDC_LOGIN_PASSWORD 1001
#define IDC_LOGIN_OK 1002
#define IDC_LOGIN_PICTURE 1021
#define IDC_LOGIN_REPLACE 1612
#define IDB_LOGIN_PICTURE 30062
#define IDS_LOGIN_CAPTION 3657
#define IDS_LOGIN_NEED_TRADER 3658
#define IDS_LOGIN_TITLE 3659
#define IDS_LOGIN_NEED_PASSWORD 3660

// Login progress window
#define IDD_LOGIN_PROGRESS 659
#define IDC_PROGRESS_TEXT 1137
#define IDC_PROGRESS_LIST 2306
#define IDC_PROGRESS_VIEW_LOG 2314
#define IDS_LOGIN_PLEASE_WAIT 6639
#define IDS_LOGIN_STARTING 6640
