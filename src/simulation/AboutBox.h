#pragma once
// TFrmAbout, the About box: the program's name, version and description, and three links.
// The main window fills in and translates its texts; the box itself only decides, when it
// is shown, whether the home-page link appears. Its title is shown without the access-key
// "&" it shares with the main window's button, and Tab goes from OK through the links.

#include <QDialog>

class QLabel;
class QPushButton;
class TPanel;
class TUrlLab;

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* owner = nullptr);

    TPanel* Panel1;
    QLabel* LblName;
    QLabel* LblVersion;
    QLabel* LblAuthor;
    QLabel* LblCopyright;
    QLabel* LblDescription;
    TPanel* Panel2;
    QLabel* LblWebSite;
    TUrlLab* UrlLabQRXSuite;
    TUrlLab* UrlLabSimulations;
    TUrlLab* UrlLabHomepage;
    QPushButton* BButOK;

    void FormShow();
    void BButOKClick();

    // A caption as it reads without its access key: "&About" gives "About", "&&" gives "&".
    static QString WithoutAccessKey(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();
};
