#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The one connection and every shared dataset of the system. Windows address
// the members by name; each member is also a child named like itself.
class TwexarDMForm : public QObject {
    Q_OBJECT
public:
    explicit TwexarDMForm(QObject* parent = nullptr);

    // Every member, in declaration order.
    QList<db::Dataset*> members() const;

    db::Connection mainADOC;

#define WEXAR_MEMBER(name) db::Dataset name{&mainADOC, QStringLiteral(#name), this}
    // Text set by each use.
    WEXAR_MEMBER(ADOQ_change);
    WEXAR_MEMBER(ADODS_list);
    WEXAR_MEMBER(ADOQ_findgzqx);
    WEXAR_MEMBER(ADODS_lcxx);
    WEXAR_MEMBER(ADODS_fjxx);

    // Dictionaries.
    WEXAR_MEMBER(ADODS_mz);
    WEXAR_MEMBER(ADODS_xy);
    WEXAR_MEMBER(ADODS_xl);
    WEXAR_MEMBER(ADODS_zzmm);
    WEXAR_MEMBER(ADODS_brcf);
    WEXAR_MEMBER(ADODS_zlqk);
    WEXAR_MEMBER(ADODS_szqk);
    WEXAR_MEMBER(ADODS_zyjb);
    WEXAR_MEMBER(ADODS_ylbx);
    WEXAR_MEMBER(ADODS_lrgx);
    WEXAR_MEMBER(ADODS_mjqd);
    WEXAR_MEMBER(ADODS_zxfs);
    WEXAR_MEMBER(ADODS_zxyx);
    WEXAR_MEMBER(ADODS_sglb);
    WEXAR_MEMBER(ADODS_xjjzxm);
    WEXAR_MEMBER(ADODS_bm);
    WEXAR_MEMBER(ADODS_zw);
    WEXAR_MEMBER(ADODS_jclx);
    WEXAR_MEMBER(ADODS_fjlx);
    WEXAR_MEMBER(ADODS_fjcx);

    // Operators and permissions.
    WEXAR_MEMBER(ADODS_gzqx);
    WEXAR_MEMBER(ADOQ_findsamery);
    WEXAR_MEMBER(ADODS_gzry);
    WEXAR_MEMBER(ADOQ_czqx); // batch mode: edits wait for applyUpdates()

    // System parameters.
    WEXAR_MEMBER(ADODS_xtcs);

    // Buildings, floors and rooms.
    WEXAR_MEMBER(ADODS_lyxx);
    WEXAR_MEMBER(ADOQ_lymcxx);
    WEXAR_MEMBER(ADOQ_lybhxx);
    WEXAR_MEMBER(ADOQ_fjbhxx);
    WEXAR_MEMBER(ADODS_lymc);

    // Tariffs and fee items.
    WEXAR_MEMBER(ADODS_hljbxx);
    WEXAR_MEMBER(ADOQ_hljbxx);
    WEXAR_MEMBER(ADODS_csfyxx);
    WEXAR_MEMBER(ADODS_listcsfy);
    WEXAR_MEMBER(ADODS_yxcsfy);
    WEXAR_MEMBER(ADODS_tsfyxx);
    WEXAR_MEMBER(ADOQ_tsfyxx);
    WEXAR_MEMBER(ADODS_jdfyxx);
    WEXAR_MEMBER(ADODS_listjdfy);

    // Residents.
    WEXAR_MEMBER(ADODS_lrxx);
    WEXAR_MEMBER(ADODS_xzlr);
    WEXAR_MEMBER(ADODS_listlrxx);
    WEXAR_MEMBER(ADODS_szlr);
    WEXAR_MEMBER(ADODS_jflr);
    WEXAR_MEMBER(ADODS_jslr);
    WEXAR_MEMBER(ADODS_yxlrxx);
    WEXAR_MEMBER(ADODS_maxhth);
    WEXAR_MEMBER(ADOQ_lrxxhth);

    // Records of one resident.
    WEXAR_MEMBER(ADOQ_lrqs);
    WEXAR_MEMBER(ADOQ_lrqshth);
    WEXAR_MEMBER(ADOQ_lrcsf);
    WEXAR_MEMBER(ADOQ_lrjfmx);
    WEXAR_MEMBER(ADOQ_lrgzmx);
    WEXAR_MEMBER(ADOQ_lrjfmxmc);
    WEXAR_MEMBER(ADOQ_lrjffw);
    WEXAR_MEMBER(ADOQ_lrjfqj);
    WEXAR_MEMBER(ADOQ_lrhl);
    WEXAR_MEMBER(ADOQ_lryhmx);

    // Detail grids of the main window's resident page.
    WEXAR_MEMBER(ADOQ_maintsfw);
    WEXAR_MEMBER(ADOQ_mainlrqj);
    WEXAR_MEMBER(ADOQ_mainlrhl);
    WEXAR_MEMBER(ADOQ_mainlrsg);
    WEXAR_MEMBER(ADOQ_mainxjjz);
    WEXAR_MEMBER(ADOQ_maincsf);
    WEXAR_MEMBER(ADOQ_mainlrjf);
    WEXAR_MEMBER(ADOQ_mainlrqs);
    WEXAR_MEMBER(ADOQ_mainlryh);

    // Working tables.
    WEXAR_MEMBER(ADODS_tmplrqs);
    WEXAR_MEMBER(ADODS_tmpcsf);
    WEXAR_MEMBER(ADODS_tmpjfmx);
    WEXAR_MEMBER(ADODS_tmpjfmx1);
    WEXAR_MEMBER(ADODS_srtx);
    WEXAR_MEMBER(ADODS_lrqfqd);

    // Lists over a date range.
    WEXAR_MEMBER(ADOQ_lrtsfw);
    WEXAR_MEMBER(ADOQ_lrqj);
    WEXAR_MEMBER(ADOQ_lfdj);
    WEXAR_MEMBER(ADOQ_lrhlqk);
    WEXAR_MEMBER(ADOQ_lrsgqk);
    WEXAR_MEMBER(ADOQ_lrxjjz);
    WEXAR_MEMBER(ADOQ_lryhqd);
    WEXAR_MEMBER(ADOQ_jfmxcx);
    WEXAR_MEMBER(ADOQ_ygqj);
    WEXAR_MEMBER(ADOQ_ygjc);
    WEXAR_MEMBER(ADOQ_spjk);
    WEXAR_MEMBER(ADOQ_spck);
    WEXAR_MEMBER(ADOQ_qddbrz);
    WEXAR_MEMBER(ADOQ_qddbzx);

    // Receipts.
    WEXAR_MEMBER(ADOQ_maxjfdh);
    WEXAR_MEMBER(ADOQ_jfbhcz);

    // Enquiries.
    WEXAR_MEMBER(ADODS_zxjd);
    WEXAR_MEMBER(ADODS_listzxjd);
    WEXAR_MEMBER(ADODS_maxzxbh);
    WEXAR_MEMBER(ADOQ_zxjdbhxx);

    // Discharges.
    WEXAR_MEMBER(ADODS_bltz);

    // Staff.
    WEXAR_MEMBER(ADODS_ygxx);
    WEXAR_MEMBER(ADODS_yxygxx);

    // Goods.
    WEXAR_MEMBER(ADODS_spxx);
    WEXAR_MEMBER(ADOQ_spbhxx);
    WEXAR_MEMBER(ADODS_xzsp);
#undef WEXAR_MEMBER
};

extern TwexarDMForm* wexarDMForm;

// The items of a data dictionary ("民族", "部门", …) in their [编号] order. The
// table is one of the program's own dictionaries, never text the operator typed.
QString DictionarySql(const QString& table);

// Closes every member and mainADOC, then opens mainADOC on the database file
// with its password, and runs `check` on it. Throws db::DbError when the file
// cannot be opened or fails the check.
void ConnectDatabase(const QString& path, const QByteArray& key, db::Connection::Check check = nullptr);
// The same with the start-up settings: data/wex.pvd and the password setting.
// Also throws settings::SettingError when the password setting is missing.
void ConnectDatabase();
