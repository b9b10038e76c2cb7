#pragma once

// The log-in's housekeeping over the data module: reservations that lapsed, the
// birthday list, the arrears list and the daily reminder.

// Revokes every standing reservation whose planned admission lies 30 days or
// more before today and frees its bed, unless the bed has been taken over since
// (it no longer shows "预约" with the enquiry's number). All in one transaction.
void ExpireReservations();

// Refills [生日提醒] with the residents (试住, 入住, 请假; by contract number) and
// then the staff (试用, 在职) born in the month (1 to 12), their age today and
// their "mm-dd". Leaves ADODS_srtx open on its first row.
void RebuildBirthdayList(int month);

// Refills [老人欠费清单] under the fee rules for the refund threshold in days.
// Leaves ADODS_lrqfqd open on its first row.
void RefillArrearsList(int refundDays);

// What the log-in runs once it has read the system parameters: the expiry of
// reservations and, with the daily reminder on, both lists. True when the
// reminder is due (the daily reminder on): the reminder window then shows them.
bool RunLoginHousekeeping(bool dailyReminder, int refundDays);
