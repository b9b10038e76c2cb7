#include "mainwin/residenttabs.h"

#include "homedata/wexardm.h"

#include <map>

namespace {

using ui::GridColumn;

const GridColumn kHidden = GridColumn::hide();

GridColumn money(int width) { return GridColumn(width).money(); }

QList<TabButton> recordButtons(int add, int modify, int remove, int print)
{
    return {{add, "增加"}, {modify, "修改"}, {remove, "删除"}, {print, "打印"}};
}

struct TabEntry {
    ResidentTabLayout layout;
    db::Dataset TwexarDMForm::*query;
};

const std::map<ResidentTab, TabEntry>& tabs()
{
    static const std::map<ResidentTab, TabEntry> entries = {
        {ResidentTab::SpecialServices,
         {{"特殊服务",
           "DBGrid3",
           recordButtons(34, 35, 36, 37),
           // [编号] [合同号] [服务日期] [老人] [状态] [服务项目] [金额] [说明] [操作员] [操作日期] [缴款日期] [缴款单号]
           {kHidden, kHidden, 70, 70, 50, 120, money(60), 140, 70, 70, 70, 70},
           {}},
          &TwexarDMForm::ADOQ_maintsfw}},
        {ResidentTab::Leave,
         {{"请假管理",
           "DBGrid4",
           recordButtons(8, 9, 10, 11),
           // [编号] [合同号] [老人] [状态] [楼宇] [房间] [报假日期] [销假日期] [天数] [天数1] [说明] [办理人]
           // [操作日期] [退款日期] [退款单号]
           {kHidden, kHidden, 70, 60, kHidden, kHidden, 70, 70, 60, kHidden, 180, 70, 70, 70, 70},
           {}},
          &TwexarDMForm::ADOQ_mainlrqj}},
        {ResidentTab::Nursing,
         {{"护理记录",
           "DBGrid5",
           recordButtons(12, 13, 14, 15),
           // [编号] [合同号] [日期] [老人] [健康情况] [护理及用药情况]
           {kHidden, kHidden, 90, 90, 230, 386},
           {}},
          &TwexarDMForm::ADOQ_mainlrhl}},
        {ResidentTab::Incidents,
         {{"事故记录",
           "DBGrid6",
           recordButtons(16, 17, 20, 21),
           // [编号] [合同号] [老人] [责任人] [时间] [事故类型] [事故原因]
           {kHidden, kHidden, 90, 90, 125, 90, 400},
           {}},
          &TwexarDMForm::ADOQ_mainlrsg}},
        {ResidentTab::CashBook,
         {{"现金记账",
           "DBGrid11",
           recordButtons(22, 23, 24, 25),
           // [编号] [合同号] [单号] [类型] [收款日期] [结算日期] [老人] [收款人] [项目] [应收金额] [优惠金额]
           // [实收金额] [现金付款] [刷卡付款] [老人银行] [转账付款] [说明]
           {kHidden, kHidden, kHidden, kHidden, 90, kHidden, 90, 90, 134, kHidden, kHidden, money(90), kHidden, kHidden, kHidden,
            kHidden, 300},
           {}},
          &TwexarDMForm::ADOQ_mainxjjz}},
        {ResidentTab::InitialFees,
         {{"入住初始费",
           "DBGrid7",
           {},
           // [合同号] [编码] [项目] [出院退款] [金额] [有效] [说明]
           {kHidden, 90, 130, 90, money(90), 70, 324},
           {QStringLiteral("出院退款"), QStringLiteral("有效")}},
          &TwexarDMForm::ADOQ_maincsf}},
        {ResidentTab::Payments,
         {{"缴费情况",
           "DBGrid8",
           {},
           // [编号] [合同号] [缴费单号] [日期] [类型] [状态] [老人] [金额] [操作员] [说明] [费用名称]
           {kHidden, kHidden, 70, 70, 90, 60, 60, money(60), 65, 317, kHidden},
           {}},
          &TwexarDMForm::ADOQ_mainlrjf}},
        {ResidentTab::Relatives,
         {{"亲属信息",
           "DBGrid9",
           {},
           // [编号] [合同号] [姓名] [关系] [联系电话] [身份证号] [工作单位] [住址] [备注]
           {kHidden, kHidden, 80, 80, 90, 120, 120, 150, 153},
           {}},
          &TwexarDMForm::ADOQ_mainlrqs}},
        {ResidentTab::Bank,
         {{"老人银行",
           "DBGrid10",
           {{7, "老人银行"}, {19, "打印明细"}},
           // (autonumber) [合同号] [老人] [清单类型] [发生金额] [剩余金额] [结算方式] [存取款人] [与老人关系]
           // [存取日期] [操作员] [操作时间]
           {kHidden, kHidden, 70, 75, money(75), money(75), 75, 75, 75, 75, 70, 125},
           {}},
          &TwexarDMForm::ADOQ_mainlryh}},
    };
    return entries;
}

} // namespace

const ResidentTabLayout& residentTabLayout(ResidentTab tab) { return tabs().at(tab).layout; }

db::Dataset& residentTabQuery(ResidentTab tab) { return wexarDMForm->*(tabs().at(tab).query); }

QList<ui::GridColumn> residentSearchColumns()
{
    // [合同号] to [信仰]; [媒介渠道] and everything after [信仰] hidden.
    QList<GridColumn> columns{60,        40,        60,        40,        kHidden, 70, 60, 60, 50, 40,
                              money(60), money(60), money(60), money(60), 60,      70, 60, 60, 60, 60};
    constexpr int kResidentColumns = 49;
    while (columns.size() < kResidentColumns)
        columns.append(kHidden);
    return columns;
}

QList<ui::GridColumn> pendingFeeColumns()
{
    // [序号] [类型] [状态] [金额] [说明] [原编号] [费用名称]
    return {60, 150, 100, money(100), 380, kHidden, kHidden};
}
