#pragma once

// The nine record tabs of the resident page, in the order selecting a resident
// fills them (which is also their order on the page, after "待收费用"). A window
// whose save changes a tab's records names the tab in its signal, and the page
// reopens it.
enum class ResidentTab { SpecialServices, Leave, Nursing, Incidents, CashBook, InitialFees, Payments, Relatives, Bank };
