#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

// "硬盘备份路径选择": the folder tree of the file system, for the backup's target.
class TselctdirectoryForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QTreeView* ShellTreeView1 = nullptr; // folders only
    QFileSystemModel* FolderModel = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Opens the tree on the folder when it exists, else on the home folder.
    void SelectFolder(const QString& folder);
    // The selected folder's path; empty when none is selected.
    QString SelectedFolder() const;
    // The folder "确定" took; empty until then.
    QString ChosenFolder;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TselctdirectoryForm> selctdirectoryForm;
