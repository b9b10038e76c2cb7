#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
}

// Room grids show the building, floor, room, type and orientation, the first
// `maxBedsPerRoom` beds in their state colours and the remark; the bed count and
// the occupants stay hidden.
void LayOutRoomGrid(ui::DBGrid* grid, int maxBedsPerRoom);

// "系统设置": buildings and floors, rooms with their beds, the four tariffs, the
// twenty dictionaries and the system parameters, one page each.
class TxtszForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TxtszForm(QWidget* parent = nullptr);

    // The dictionary shown on the dictionary page: its index in TreeView2 and its caption.
    int DictIndex = 0;
    QString DictCaption = QStringLiteral("本人成分");

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // 楼宇设置
    QWidget* TabSheet2 = nullptr; // 房间设置
    QWidget* TabSheet3 = nullptr; // 月收费标准设置
    QWidget* TabSheet4 = nullptr; // 入住初始费设置
    QWidget* TabSheet5 = nullptr; // 特殊服务费设置
    QWidget* TabSheet6 = nullptr; // 阶段性费用设置
    QWidget* TabSheet7 = nullptr; // 数据字典
    QWidget* TabSheet8 = nullptr; // 系统参数

    ui::DBGrid* DBGrid1 = nullptr;    // buildings
    ui::DBGrid* DBGrid2 = nullptr;    // floors
    ui::DBGrid* DBGrid3 = nullptr;    // rooms
    ui::DBGrid* DBGrid4 = nullptr;    // care levels
    ui::DBGrid* DBGrid5 = nullptr;    // admission fee items
    ui::DBGrid* DBGrid6 = nullptr;    // extra-service prices
    ui::DBGrid* DBGrid7 = nullptr;    // stage fees
    ui::DBGrid* DBGrid8 = nullptr;    // the entries of the dictionary shown
    QTreeWidget* TreeView1 = nullptr; // buildings and their floors
    QTreeWidget* TreeView2 = nullptr; // the twenty dictionaries

    QPushButton* BitBtn1 = nullptr;  // 增加楼宇
    QPushButton* BitBtn2 = nullptr;  // 修改楼宇
    QPushButton* BitBtn3 = nullptr;  // 删除楼宇
    QPushButton* BitBtn4 = nullptr;  // 增加楼层
    QPushButton* BitBtn5 = nullptr;  // 修改楼层
    QPushButton* BitBtn6 = nullptr;  // 删除楼层
    QPushButton* BitBtn8 = nullptr;  // 增加房间
    QPushButton* BitBtn9 = nullptr;  // 修改房间
    QPushButton* BitBtn10 = nullptr; // 删除房间
    QPushButton* BitBtn11 = nullptr; // 保存 (system parameters)
    QPushButton* BitBtn12 = nullptr; // 关闭
    QPushButton* BitBtn13 = nullptr; // 增加标准
    QPushButton* BitBtn14 = nullptr; // 修改标准
    QPushButton* BitBtn15 = nullptr; // 删除标准
    QPushButton* BitBtn16 = nullptr; // 增加费用 (admission fees)
    QPushButton* BitBtn17 = nullptr; // 修改费用
    QPushButton* BitBtn18 = nullptr; // 删除费用
    QPushButton* BitBtn19 = nullptr; // 增加费用 (extra services)
    QPushButton* BitBtn20 = nullptr; // 修改费用
    QPushButton* BitBtn21 = nullptr; // 删除费用
    QPushButton* BitBtn22 = nullptr; // 增加费用 (stage fees)
    QPushButton* BitBtn23 = nullptr; // 修改费用
    QPushButton* BitBtn24 = nullptr; // 删除费用
    QPushButton* BitBtn25 = nullptr; // 增加项目
    QPushButton* BitBtn26 = nullptr; // 修改项目
    QPushButton* BitBtn27 = nullptr; // 删除项目

    QLineEdit* Edit1 = nullptr;     // 请假退费起始天数
    QLineEdit* Edit2 = nullptr;     // 系统默认房间最多床位数
    QCheckBox* CheckBox1 = nullptr; // 软件启动时显示本月老人生日和欠费老人提醒窗口

    // Each loader (re)opens one list; its grid lays itself out on opening.
    void LoadBuildingGrid();
    void LoadFloorGrid();
    void LoadRoomGrid(); // keeps the filter of the last tree click
    void LoadCareLevelGrid();
    void LoadAdmissionFeeGrid();
    void LoadServicePriceGrid();
    void LoadStageFeeGrid();
    void RebuildFacilityTree();

    // Loads every list and the system parameters, then shows the window on its first page.
    void PrepareSettingsWindow();
    // Closes what the window opened; runs whenever it closes.
    void CloseSettingsData();

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn13Click();
    void BitBtn14Click();
    void BitBtn15Click();
    void BitBtn16Click();
    void BitBtn17Click();
    void BitBtn18Click();
    void BitBtn19Click();
    void BitBtn20Click();
    void BitBtn21Click();
    void BitBtn22Click();
    void BitBtn23Click();
    void BitBtn24Click();
    void BitBtn25Click();
    void BitBtn26Click();
    void BitBtn27Click();
    void FilterRoomsByTree(); // a click in TreeView1
    void SelectDictionary();  // a click in TreeView2

    // The editors' saves (connected in app/wiring.cpp): the lists they change
    // reload; a database failure is shown.
    void BuildingSaved(bool added);
    void FloorSaved();
    void RoomSaved();
    void CareLevelSaved();
    void AdmissionFeeSaved();
    void ServicePriceSaved();
    void StageFeeSaved();

protected:
    void done(int result) override;
    // The eight pages with their lists, trees and buttons.
    void buildControls() override;

private:
    QWidget* createBuildingPage();
    QWidget* createRoomPage();
    // Buttons in a row above the page's tree and grid.
    QWidget* listPage(const QString& name, const QList<QPushButton*>& buttons, const QList<QWidget*>& body);
    QWidget* createDictionaryPage();
    QWidget* createParameterPage();
    QPushButton* button(const QString& name, const QString& text, void (TxtszForm::*click)());
    // The dictionary's dataset for DBGrid8, with column 0 hidden.
    void showDictionary(int index, const QString& caption);
    // The question, then the current row of the list deleted through its dataset.
    void deleteCurrentRow(db::Dataset& list, const QString& question);
};

extern WindowInstance<TxtszForm> xtszForm;
