/*
 * Gives the data form's datasets their SQL texts and switches the form's database connection from
 * one file to another. The constructor only prepares the datasets; ConnectDatabase() later closes
 * them, closes the connection and opens it on the given path and key. It does not reopen the
 * datasets, so that is left to whoever uses them. Both overloads work through the global form
 * pointer.
 */
#include "homedata/wexardm.h"

#include "homedata/settings.h"

#include <utility>

// Starts as null and must point to a form before either ConnectDatabase() is called, since they
// use it directly.
TwexarDMForm* wexarDMForm = nullptr;

// Status words inside the queries are compared literally, so a status renamed in the data has to
// be renamed here too. They also decide which lists a resident appears in: one in '试住' is found by
// ADODS_szlr and ADODS_yxlrxx but not by ADODS_jflr, which takes only '入住' and '请假'.
TwexarDMForm::TwexarDMForm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("wexarDMForm"));

    // Lookup tables that are read whole. Only the table name is listed, because they all share one
    // query shape; a table needing a filter or an order belongs in the second list.
    const std::pair<db::Dataset*, const char*> dictionaries[] = {
        {&ADODS_mz, "民族"},         {&ADODS_xy, "信仰"},       {&ADODS_xl, "学历"},
        {&ADODS_zzmm, "政治面貌"},   {&ADODS_brcf, "本人成分"}, {&ADODS_zlqk, "自理情况"},
        {&ADODS_szqk, "神智情况"},   {&ADODS_zyjb, "主要疾病"}, {&ADODS_ylbx, "医疗保险"},
        {&ADODS_lrgx, "与老人关系"}, {&ADODS_mjqd, "媒介渠道"}, {&ADODS_zxfs, "咨询方式"},
        {&ADODS_zxyx, "咨询意向"},   {&ADODS_sglb, "事故类别"}, {&ADODS_xjjzxm, "现金记账项目"},
        {&ADODS_bm, "部门"},         {&ADODS_zw, "职务"},       {&ADODS_jclx, "奖惩类型"},
        {&ADODS_fjlx, "房间类型"},   {&ADODS_fjcx, "房间朝向"},
    };
    // The pair with "民族" becomes "select * from [民族]". Without an order by, SQL promises no row
    // order; DictionarySql() is the variant sorted by [编号].
    for (const auto& [member, table] : dictionaries)
        member->setSql(QStringLiteral("select * from [%1]").arg(QString::fromUtf8(table)));

    // Texts as the windows rely on them, trailing blanks included.
    const std::pair<db::Dataset*, const char*> fixed[] = {
        {&ADODS_gzqx, "select * from [操作权限集合表]"},
        {&ADOQ_findsamery, "select * from [操作人员] where [操作人员]=:czry"},
        {&ADODS_gzry, "select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"},
        {&ADOQ_czqx, "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"},
        {&ADODS_xtcs, "select * from [系统参数]"},
        {&ADODS_lyxx, "select * from [楼宇信息] order by [楼宇编号]"},
        {&ADOQ_lymcxx, "select * from [楼宇信息] where [楼宇名称]=:lymc"},
        {&ADOQ_lybhxx, "select * from [楼宇信息] where [楼宇编号]=:lybh"},
        {&ADOQ_fjbhxx, "select * from [房间信息] where [房间]=:fj"},
        {&ADODS_lymc, "select [楼宇名称] from [楼宇信息] order by [楼宇编号]"},
        {&ADODS_hljbxx, "select * from [护理级别信息]"},
        {&ADOQ_hljbxx, "select * from [护理级别信息] where [护理级别]=:hljb"},
        {&ADODS_csfyxx, "select * from [初始费用信息] order by [编码]"},
        {&ADODS_listcsfy, "select * from [初始费用信息] order by [编码]"},
        {&ADODS_yxcsfy, "select sum([金额]) from [初始费用信息] where [出院退款]<>0"},
        {&ADODS_tsfyxx, "select * from [特殊费用信息] order by [编码]"},
        {&ADOQ_tsfyxx, "select * from [特殊费用信息] where [项目]=:xm"},
        {&ADODS_jdfyxx, "select * from [阶段费用信息] order by [编码]"},
        {&ADODS_listjdfy, "select * from [阶段费用信息] order by [编码]"},
        {&ADODS_lrxx, "select * from [老人信息] order by [顺序],[合同号]"},
        {&ADODS_xzlr, "select * from [老人信息] order by [顺序],[合同号]"},
        {&ADODS_listlrxx, "select * from [老人信息] order by [顺序],[合同号]"},
        {&ADODS_szlr, "select * from [老人信息] where [状态]='试住' order by [合同号]"},
        {&ADODS_jflr, "select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]"},
        {&ADODS_jslr, "select * from [老人信息] where [状态]='结算' order by [合同号]"},
        {&ADODS_yxlrxx, "select [合同号],[姓名],[性别],[出生日期] from [老人信息] where [状态]='试住' or [状态]='入住' or "
                        "[状态]='请假' order by [合同号]"},
        {&ADODS_maxhth, "select max([合同号]) from [老人信息]"},
        {&ADOQ_lrxxhth, "select * from [老人信息] where [合同号]=:hth"},
        {&ADOQ_lrqs, "select * from [老人亲属] where [合同号]=:hth"},
        {&ADOQ_lrqshth, "select * from [老人亲属] where [合同号]=:hth"},
        {&ADOQ_lrcsf, "select * from [老人初始费] where [合同号]=:hth order by [编码]"},
        {&ADOQ_lrjfmx, "select * from [老人缴费明细] where [合同号]=:hth order by [日期]"},
        {&ADOQ_lrgzmx, "select * from [老人缴费明细] where [合同号]=:hth and [状态]='挂账' order by [编号]"},
        {&ADOQ_lrjfmxmc, "select * from [老人缴费明细] where [合同号]=:hth and [费用名称]=:fymc"},
        {&ADOQ_lrjffw, "select [服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=:hth and "
                       "[状态]='新增' order by [服务日期]"},
        {&ADOQ_lrjfqj, "select [老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] where [合同号]=:hth and "
                       "[状态]='已销假' order by [报假日期]"},
        {&ADOQ_lrhl, "select * from [老人护理] where [合同号]=:hth order by [日期]"},
        {&ADOQ_lryhmx, "select * from [老人银行明细] where [合同号]=:hth order by [操作时间] DESC"},
        {&ADOQ_maintsfw, "select * from [老人特殊服务] where [合同号]=:hth order by [服务日期] DESC"},
        {&ADOQ_mainlrqj, "select * from [老人请假] where [合同号]=:hth order by [报假日期] DESC"},
        {&ADOQ_mainlrhl, "select * from [老人护理] where [合同号]=:hth order by [日期] DESC"},
        {&ADOQ_mainlrsg, "select * from [老人事故] where [合同号]=:hth order by [时间] DESC"},
        {&ADOQ_mainxjjz, "select * from [老人现金记账] where [合同号]=:hth and [类型]='现金记账' order by [收款日期] DESC"},
        {&ADOQ_maincsf, "select * from [老人初始费] where [合同号]=:hth order by [编码]"},
        {&ADOQ_mainlrjf, "select * from [老人缴费明细] where [合同号]=:hth order by [日期] DESC"},
        {&ADOQ_mainlrqs, "select * from [老人亲属] where [合同号]=:hth order by [编号]"},
        {&ADOQ_mainlryh, "select * from [老人银行明细] where [合同号]=:hth order by [操作时间] DESC"},
        {&ADODS_tmplrqs, "select * from [临时老人亲属]"},
        {&ADODS_tmpcsf, "select * from [临时初始费]"},
        {&ADODS_tmpjfmx, "select * from [临时缴费明细] "},
        {&ADODS_tmpjfmx1, "select * from [临时缴费明细1] "},
        {&ADODS_srtx, "select * from [生日提醒]"},
        {&ADODS_lrqfqd, "select * from [老人欠费清单]"},
        {&ADOQ_lrtsfw, "select * from [老人特殊服务] where [服务日期]>=:time1 and [服务日期]<=:time2 order by [服务日期]"},
        {&ADOQ_lrqj, "select * from [老人请假] where [报假日期]>=:time1 and [报假日期]<=:time2 order by [报假日期]"},
        {&ADOQ_lfdj, "select * from [来访登记] where [来访时间]>=:time1 and [来访时间]<=:time2 order by [来访时间]"},
        {&ADOQ_lrhlqk, "select * from [老人护理] where [日期]>=:time1 and [日期]<=:time2 order by [日期]"},
        {&ADOQ_lrsgqk, "select * from [老人事故] where [时间]>=:time1 and [时间]<=:time2 order by [时间]"},
        {&ADOQ_lrxjjz, "select * from [老人现金记账] where [收款日期]>=:time1 and [收款日期]<=:time2 order by [收款日期]"},
        {&ADOQ_lryhqd, "select * from [老人银行明细] where [操作时间]>=:time1 and [操作时间]<=:time2 order by [操作时间]"},
        {&ADOQ_jfmxcx, "select * from [老人缴费明细] where [日期]>=:time1 and [日期]<=:time2 order by [缴费单号]"},
        {&ADOQ_ygqj, "select * from [员工请假] where [请假日期]>=:time1 and [请假日期]<=:time2 order by [请假日期]"},
        {&ADOQ_ygjc, "select * from [员工奖惩] where [日期]>=:time1 and [日期]<=:time2 order by [日期]"},
        {&ADOQ_spjk, "select * from [商品进退单] where [开单日期]>=:time1 and [开单日期]<=:time2 and [进退单]<>0 order by "
                     "[开单日期],[商品编号]"},
        {&ADOQ_spck, "select * from [商品进退单] where [开单日期]>=:time1 and [开单日期]<=:time2 and [进退单]=0 order by "
                     "[开单日期],[商品编号]"},
        {&ADOQ_qddbrz, "select [媒介渠道],count([合同号]) as [人数] from [老人信息] where [入住日期]>=:time1 and "
                       "[入住日期]<=:time2 group by [媒介渠道]"},
        {&ADOQ_qddbzx, "select [媒介渠道],count([咨询人]) as [人数] from [咨询接待] where [咨询日期]>=:time1 and "
                       "[咨询日期]<=:time2 group by [媒介渠道]"},
        {&ADOQ_maxjfdh, "select max([缴费单号]) from [缴费单号] where [日期]=:rq"},
        {&ADOQ_jfbhcz, "select [合同号] from [老人缴费明细] where [编号]=:bh"},
        {&ADODS_zxjd, "select * from [咨询接待] order by [咨询日期]"},
        {&ADODS_listzxjd, "select * from [咨询接待] where [状态]='咨询' and ([预约房间]<>'') and (not [预约撤销])"},
        {&ADODS_maxzxbh, "select max([编号]) from [咨询接待]"},
        {&ADOQ_zxjdbhxx, "select * from [咨询接待] where [编号]=:bh"},
        {&ADODS_bltz, "select * from [办理退住] order by [合同号]"},
        {&ADODS_ygxx, "select * from [员工信息] order by [编号]"},
        {&ADODS_yxygxx, "select [姓名],[性别],[出生日期] from [员工信息] where [状态]='试用' or [状态]='在职'"},
        {&ADODS_spxx, "select [商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],[预设出价],([库存数量]*[预设进价]) "
                      "as [库存总值],[生产厂商],[备注] from [商品信息] order by [商品编号]"},
        {&ADOQ_spbhxx, "select * from [商品信息] where [商品编号]=:spbh"},
        {&ADODS_xzsp, "select * from [商品信息] order by [商品编号]"},
    };
    // Words with a colon, such as :hth, are parameters to be filled before the query is opened;
    // one left null matches no row, because a comparison with NULL is not true. The period queries
    // include both ends, so a value equal to :time1 or :time2 is found. The queries for a lone
    // max() or sum() return one row even when nothing matches, and its value is then NULL, so the
    // reader must expect that on an empty table. ADOQ_spjk and ADOQ_spck split one table by [进退单],
    // nonzero and zero.
    for (const auto& [member, sql] : fixed)
        member->setSql(QString::fromUtf8(sql));

    // The only dataset switched to batch updates here. Its query picks the permission rows of a
    // single operator through :czry.
    ADOQ_czqx.setBatchUpdates(true);
}

// Relies on Qt's parent-child tree: a dataset is listed only when this form is its direct parent.
// One parented elsewhere is missed, and ConnectDatabase() will not close it.
QList<db::Dataset*> TwexarDMForm::members() const { return findChildren<db::Dataset*>(Qt::FindDirectChildrenOnly); }

// The old connection is closed before the new one is tried. If open() throws, the exception passes
// to the caller and the previous file is not opened again, so the caller has to connect anew to go
// on working.
void ConnectDatabase(const QString& path, const QByteArray& key, db::Connection::Check check)
{
    // Datasets are closed first, so that none of them is still open on the connection when it goes
    // away.
    for (db::Dataset* member : wexarDMForm->members())
        member->close();
    wexarDMForm->mainADOC.close();
    wexarDMForm->mainADOC.open(path, key, check);
}

// Path and password are both worked out before the other overload starts. A SettingError, for
// example from a missing key file, therefore leaves the datasets and the current connection as
// they were.
void ConnectDatabase() { ConnectDatabase(settings::databasePath(), settings::databasePassword()); }

// Takes only the [内容] column, in [编号] order: "民族" gives "select [内容] from [民族] order by [编号]". A
// table name cannot be a bound parameter, so it is put into the text and must be a plain name
// without a closing bracket.
QString DictionarySql(const QString& table) { return QStringLiteral("select [内容] from [%1] order by [编号]").arg(table); }
