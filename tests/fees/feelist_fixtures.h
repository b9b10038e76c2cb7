#pragma once

#include "fees/feelist.h"
#include "fees/yj.h"
#include "platform/widgets/currencyedit.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/residents/report_fixture.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <optional>

// The whole program on 15 March 2024 with the super user, for the four fee
// lists: residents with the fee tests' usual values (monthly fee 1000.00, day
// rate 33.33, bed fee 300.00) and what the settlement dialog showed.
class FeeListTest : public ResidentPageTest {
protected:
    void TearDown() override
    {
        closePreviews();
        ResidentPageTest::TearDown();
    }

    // What the settlement dialog held when it showed.
    struct Shown {
        QString caption;
        QStringList lines; // "类型|状态|金额|说明|费用名称", in [序号] order
        QString due;       // 应收
        QString settleDate;
        QString lastPayTime;
        QStringList states;
        bool detailTabs = false;
        bool addMonths = false;
    };

    void addFeeResident(const QString& contractNo, const QString& state, const QVariantMap& columns = {})
    {
        QVariantMap row{{"姓名", "张三"},       {"性别", "男"},         {"楼宇", "一号楼"},    {"房间", "101"},
                        {"床位", "1"},          {"入住日期", "2024-01-01"}, {"月费用", 1000.0}, {"日费用", 33.33},
                        {"床位费", 300.0},      {"最后缴费时间", "2024-03-01"}, {"初始费", 0}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        addResident(contractNo, state, row);
    }

    // While the settlement dialog shows, its contents are kept in `shown`; then
    // it is saved or abandoned.
    void whenDialogShows(bool save)
    {
        onShow["yjForm"] = [this, save] {
            Shown s;
            s.caption = yjForm->windowTitle();
            s.lines = rows("select [类型],[状态],[金额],[说明],[费用名称] from [临时缴费明细] order by [序号]");
            s.due = yjForm->CurrencyEdit1->text();
            s.settleDate = yjForm->SettleDate;
            s.lastPayTime = yjForm->LastPayTime;
            s.states = yjForm->LineStates();
            s.detailTabs = yjForm->PageControl1->isTabVisible(1) && yjForm->PageControl1->isTabVisible(2);
            s.addMonths = !yjForm->BitBtn2->isHidden();
            shown = s;
            (save ? yjForm->BitBtn1 : yjForm->BitBtn3)->click();
        };
    }

    static QStringList listed(const RecordListForm* list)
    {
        const db::Dataset& residents = list->Dataset();
        QStringList contracts;
        for (int row = 0; residents.isOpen() && row < residents.recordCount(); ++row)
            contracts.append(residents.valueAt(row, QStringLiteral("合同号")).toString());
        return contracts;
    }

    static void press(RecordListForm* list, const char* button)
    {
        list->NamedButton(QString::fromLatin1(button))->click();
    }

    std::optional<Shown> shown;
};
