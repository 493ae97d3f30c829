#include "simulation/Measloc.h"

#include "chart/RChart.h"
#include "hostlink/KdbDemonClient.h"
#include "numerics/RandGen.h"
#include "numerics/Uniform.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Glyph.h"
#include "simulation/AboutBox.h"
#include "simulation/ExplainMarks.h"
#include "simulation/HostPresets.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonMenu.h"
#include "simulation/LessonNumbers.h"
#include "simulation/LessonPointer.h"
#include "simulation/LessonScales.h"
#include "simulation/LessonSpeech.h"
#include "simulation/MeasureInfo.h"
#include "simulation/MeasureViews.h"
#include "simulation/PresentationView.h"
#include "simulation/SampleFile.h"
#include "simulation/WindowZoom.h"
#include "widgets/NumLab.h"
#include "widgets/Panel.h"
#include "widgets/UrlLab.h"

#include "numerics/Conversions.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr TColor clBand = RGBColor(192, 206, 206);
constexpr int ButtonBarHeight = 37;
constexpr int HelpHeight = 73;
constexpr int LabelColumnWidth = 180;
constexpr int StripHeight = 105;
constexpr int AboutRightGap = 666 - 548; // SBAbout keeps this distance to the right edge
constexpr int ButtonTop = 4;
constexpr int ButtonWidth = 105;
constexpr int ButtonHeight = 29;
constexpr int GlyphSize = 20;
constexpr int LayoutFontPixels = 13;
constexpr int LabelWidth = 177;
constexpr int LabelHeight = 22;
constexpr int HelpMargin = 2;

QFont layoutFont(const char* family, int pixels, bool bold = false) {
    QFont f{QLatin1String(family)};
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QToolButton* speedButton(QWidget* parent, const char* name, int x, const char* caption,
                         const char* glyph) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, ButtonTop, ButtonWidth, ButtonHeight);
    b->setText(QLatin1String(caption));
    b->setIcon(GlyphIcon(QLatin1String(glyph)));
    b->setIconSize(QSize(GlyphSize, GlyphSize));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
    return b;
}

TNumLab* numLab(QWidget* parent, const QString& name, int y, const QString& leftText) {
    auto* l = new TNumLab(parent);
    l->setObjectName(name);
    l->setGeometry(0, y, LabelWidth, LabelHeight);
    l->SetDisplayType(dtFixP);
    l->SetPrecision(2);
    l->SetAlignment(taCenter);
    l->SetColorScheme(csBWG);
    l->SetColorLabBakG(clSilver);
    l->SetColorLabText(clBlack);
    l->SetColorOutBakG(clBtnFace);
    l->SetColorOutText(clBlack);
    l->SetFrameStyle(fsLowered);
    l->SetLabelWidth(64);
    l->SetLeftSpace(110);
    l->SetLeftTextAlignment(taRightJustify);
    l->SetRightTextAlignment(taLeftJustify);
    l->SetComma(false);
    l->SetForcePlusSign(false);
    l->SetEmpty(false);
    l->SetTransparent(false);
    l->SetOverflowIndicator(QStringLiteral("*********"));
    l->SetStateText(QStringLiteral("undefined"));
    l->SetDTFormat(QStringLiteral("mmm-dd, yyyy"));
    l->SetLeftText(leftText);
    l->SetFont(layoutFont("Arial", 13));
    return l;
}

TRChart* chart(QWidget* parent, const char* name) {
    auto* c = new TRChart(parent);
    c->setObjectName(QLatin1String(name));
    c->SetAllocSize(1000);
    c->SetMarginLeft(50);
    c->SetMarginRight(8);
    c->SetMouseAction(maNone);
    c->SetShadowStyle(ssFlying);
    return c;
}

// A sample's mark at x, `width` pixels wide. A value at either end of the range lies on the
// data area's frame, which is drawn over the items: a copy of the mark then stands just inside
// the frame, as a rectangle, which picking the nearest line passes over.
void addMark(TRChart* c, double x, int width) {
    const int saved = c->LineWidth();
    c->SetLineWidth(width);
    c->AddLine(x, TFrmMeasLoc::MarkTop, x, TFrmMeasLoc::MarkBottom);
    c->SetLineWidth(saved);
    const int inLeft = c->MarginLeft() + 1;
    const int inRight = c->LogicalSize().width() - c->MarginRight() - c->ShadowWidth() - 1;
    int px = 0, top = 0, bottom = 0;
    c->WorldToPixel(1, x, TFrmMeasLoc::MarkTop, px, top);
    c->WorldToPixel(1, x, TFrmMeasLoc::MarkBottom, px, bottom);
    const int first = px - width / 2;
    const int last = first + width - 1;
    if (inRight < inLeft || bottom <= top || (first >= inLeft && last <= inRight))
        return;
    const int shift = first < inLeft ? inLeft - first : inRight - last;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    c->PixelToWorld(1, std::clamp(first + shift, inLeft, inRight), top, x1, y1);
    c->PixelToWorld(1, std::clamp(last + shift, inLeft, inRight), bottom - 1, x2, y2);
    const TColor fill = c->FillColor();
    c->SetFillColor(c->DataColor());
    c->AddRectangle(x1, y1, x2, y2);
    c->SetFillColor(fill);
}

// The layout's font at zoom z: its pixel size times z, not rounded to whole pixels (through
// the point size, at the window's logical resolution of `dpi`), so that text keeps its
// proportions to the layout and wraps where it did at 100 %.
QFont zoomedFont(const char* family, double z, int dpi) {
    QFont f = layoutFont(family, LayoutFontPixels);
    if (z != 1.0 && dpi > 0)
        f.setPointSizeF(LayoutFontPixels * z * 72.0 / dpi);
    return f;
}

// A button's glyph at `pixels` square: a glyph image is never enlarged by the icon itself, so
// it is scaled here, as a screen's scale factor would scale it.
QIcon zoomedGlyph(const QIcon& glyph, int pixels) {
    if (pixels == GlyphSize)
        return glyph;
    QIcon out;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QPixmap p = glyph.pixmap(QSize(GlyphSize, GlyphSize), mode);
        if (!p.isNull())
            out.addPixmap(p.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                          mode);
    }
    return out;
}

// The plain parameters after the program, as the command line gives them to the host link.
QStringList hostArguments(const TCommandLineOptions& options) {
    QStringList out{QCoreApplication::applicationFilePath()};
    for (const std::string& p : options.Parameters)
        out << QString::fromStdString(p);
    return out;
}

} // namespace

TFrmMeasLoc::TFrmMeasLoc(const TCommandLineOptions& commandLine, QWidget* owner)
    : QWidget(owner), options(commandLine) {
    build(hostArguments(options));
}

TFrmMeasLoc::TFrmMeasLoc(const QStringList& arguments, QWidget* owner) : QWidget(owner) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        options.Parameters.push_back(arguments.at(i).toStdString());
    build(arguments);
}

void TFrmMeasLoc::build(const QStringList& arguments) {
    numbers = std::make_unique<TLessonNumbers>(*this);
    buildLayout();
    lesson = std::make_unique<TLesson>(RandGen->Distribution());
    lesson->OnChanged = [this](const TLessonChange& change) { lessonChanged(change); };
    clidemon = new TkdbDemonClient(this, arguments);
    // The client stays until this window is built, whatever a host says meanwhile.
    const TkdbCustomDemon::TRequestScope building(*clidemon);
    clidemon->SetAutoTranslate(true);
    clidemon->SetAutoCreateItlFile(false);
    clidemon->SetMultiStart(false);
    clidemon->SetUseQuenlorServer(false);
    clidemon->OnParamsChange = [this](QObject*) { clidemonParamsChange(); };

    // The layout is complete: every component's loaded step, in ownership order.
    RChart2->Loaded();
    RChart1->Loaded();
    clidemon->Loaded();
    handedOver = clidemon->HandedOver();
    keys = new TLessonKeys(*this);
    menu = new TLessonMenu(*this);
    speech = new TLessonSpeech(*this);
    presentation = new TPresentationView(*this);
    views = new TMeasureViews(*this);
    FormCreate();
}

TFrmMeasLoc::~TFrmMeasLoc() {
    // The keys go while the histogram and the buttons they watch and style still exist.
    delete keys;
    keys = nullptr;
    delete menu; // likewise: it watches the histogram's keys
    menu = nullptr;
    delete presentation; // likewise: it draws on the strip chart
    presentation = nullptr;
    // The client goes first and on its own: it says goodbye to the host and ends the
    // application, while the charts it might translate still exist.
    delete clidemon.data();
}

void TFrmMeasLoc::buildLayout() {
    setObjectName(QStringLiteral("FrmMeasLoc"));
    setWindowTitle(QStringLiteral("TK_Measures of Location"));
    setWindowIcon(ImageIcon(QStringLiteral(":/images/centrova")));
    // Any size down to half the layout's: the content is zoomed to fill it.
    const TWindowZoom::TSize least = TWindowZoom::ClientSize(TWindowZoom::MinZoom);
    setMinimumSize(least.Width, least.Height);
    resize(TWindowZoom::BaseWidth, TWindowZoom::BaseHeight);
    setFont(layoutFont("Arial", 13));
    QPalette face = palette();
    face.setColor(QPalette::Window, ToQColor(clBtnFace));
    face.setColor(QPalette::WindowText, ToQColor(clBlack));
    setPalette(face);
    setAutoFillBackground(true);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SBExit = speedButton(Panel1, "SBExit", 4, "TK_Exit", ":/images/exit");
    SBReset = speedButton(Panel1, "SBReset", 112, "TK_Reset", ":/images/reset");
    SBAddData = speedButton(Panel1, "SBAddData", 220, "TK_More Data", ":/images/moredata");
    SBNext = speedButton(Panel1, "SBNext", 328, "TK_Next", ":/images/next");
    SBAbout = speedButton(Panel1, "SBAbout", 548, "TK_About", ":/images/about");
    connect(SBExit, &QToolButton::clicked, this, [this] { SBExitClick(); });
    connect(SBReset, &QToolButton::clicked, this, [this] { SBResetClick(); });
    connect(SBAddData, &QToolButton::clicked, this, [this] { SBAddDataClick(); });
    connect(SBNext, &QToolButton::clicked, this, [this] { SBNextClick(); });
    connect(SBAbout, &QToolButton::clicked, this, [this] { SBAboutClick(); });

    // The help pane reads like a note pinned to the window: nothing to select, type or tab to.
    MemoHelp = new QTextEdit(this);
    MemoHelp->setObjectName(QStringLiteral("MemoHelp"));
    MemoHelp->setReadOnly(true);
    MemoHelp->setTextInteractionFlags(Qt::NoTextInteraction);
    MemoHelp->setContextMenuPolicy(Qt::NoContextMenu);
    MemoHelp->setFocusPolicy(Qt::NoFocus);
    MemoHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoHelp->document()->setDocumentMargin(2);
    MemoHelp->viewport()->setCursor(Qt::ArrowCursor);
    MemoHelp->viewport()->installEventFilter(this); // Ctrl with the wheel zooms the window
    MemoHelp->setFont(layoutFont("MS Sans Serif", 13));
    QPalette info = MemoHelp->palette();
    info.setColor(QPalette::Base, ToQColor(clInfoBk));
    info.setColor(QPalette::Text, ToQColor(clInfoText));
    MemoHelp->setPalette(info);

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // One label per measure, the top one first: the strip chart's order seen from the top.
    for (std::size_t i = 0; i < MeasureTable.size(); ++i) {
        const TMeasureInfo& info = MeasureTable.at(MeasureTable.size() - 1 - i);
        measureLabels.at(static_cast<std::size_t>(info.Id)) =
            numLab(Panel3, QStringLiteral("NLab") + QLatin1String(info.ShortName),
                   FirstLabelTop + LabelPitch * static_cast<int>(i),
                   QStringLiteral("TK_") + QLatin1String(info.CaptionKey));
    }
    NLabMode = MeasureLabel(msMode);
    NLabMedian = MeasureLabel(msMedian);
    NLabTrMean = MeasureLabel(msTrimmedMean);
    NLabMean = MeasureLabel(msMean);

    Panel4 = new TPanel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    RChart2 = chart(Panel4, "RChart2");
    RChart2->SetAutoRedraw(true);
    RChart2->SetMarginTop(4);
    RChart2->SetMarginBottom(1);
    RChart2->SetGridStyle(gsNone);
    RChart2->XAxis(1)->SetVisible(false);
    RChart2->YAxis(1)->SetVisible(false);
    RChart2->SetShadowColor(clGrayText);
    RChart2->SetShadowBakColor(clBtnFace);
    RChart2->setFont(layoutFont("MS Sans Serif", 13, true));
    RChart2->setFocusPolicy(Qt::NoFocus); // the keys work the histogram; the strip only shows

    RChart1 = chart(Panel4, "RChart1");
    RChart1->SetAutoRedraw(false);
    RChart1->SetMarginTop(6);
    RChart1->SetMarginBottom(40);
    RChart1->SetGridStyle(gsDotLines);
    RChart1->SetGridColor(clSilver);
    RChart1->XAxis(1)->SetVisible(true);
    RChart1->XAxis(1)->SetScaleLocation(slBottom);
    RChart1->XAxis(1)->SetDecPlaces(0);
    RChart1->YAxis(1)->SetVisible(true);
    RChart1->YAxis(1)->SetScaleLocation(slLeft);
    RChart1->YAxis(1)->SetDecPlaces(0);
    RChart1->YAxis(1)->SetShortTicks(false);
    RChart1->XAxis(1)->SetFont(layoutFont("MS Sans Serif", 13));
    RChart1->YAxis(1)->SetFont(layoutFont("MS Sans Serif", 13));
    RChart1->SetShadowColor(clGray);
    RChart1->SetShadowBakColor(clSilver);
    RChart1->setFont(layoutFont("Arial", 13));
    // Press, drag and release work through the pointer; a click without a drag, and a move
    // without a button held, as they always did. A touch works as the left button.
    pointer = std::make_unique<TLessonPointer>(*this);
    RChart1->SetTouchAsLeftButton(true);
    RChart1->OnMouseDown = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers, int x,
                                  int y) { pointer->Press(b, x, y); };
    RChart1->OnMouseUp = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        pointer->Release(b, x, y);
    };
    RChart1->OnClick = [this](QObject*) {
        if (!pointer->TakeClick())
            RChart1Click();
    };
    RChart1->installEventFilter(this); // Ctrl with the wheel zooms the window
    RChart2->installEventFilter(this);
    RChart1->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, Qt::MouseButtons buttons, int x,
                                  int y) {
        if (!pointer->Move(buttons, x, y))
            RChart1MouseMove();
    };

    RandGen = new TRandGen(this);
    RandGen->setObjectName(QStringLiteral("RandGen"));
    RandGen->SetResolution(TPopulation::Resolution);
    arrange();
}

void TFrmMeasLoc::arrange() {
    const double z = fitter.Wanted();
    const bool rezoomed = z != zoom;
    zoom = z;
    // The layout's pixels to the window's: every edge rounded alike, so that neighbours meet.
    const auto at = [z](int v) { return z == 1.0 ? v : RoundInt32(v * z); };
    if (rezoomed) {
        // Fonts at the zoomed size, drawn at the screen's resolution.
        setFont(zoomedFont("Arial", z, logicalDpiY()));
        MemoHelp->setFont(zoomedFont("MS Sans Serif", z, logicalDpiY()));
        MemoHelp->document()->setDocumentMargin(HelpMargin * z);
        const std::array<QToolButton*, 5> buttons{SBExit, SBReset, SBAddData, SBNext, SBAbout};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (glyphs.at(i).isNull())
                glyphs.at(i) = buttons.at(i)->icon(); // the glyph at 100 %
            buttons.at(i)->setIcon(zoomedGlyph(glyphs.at(i), at(GlyphSize)));
        }
    }
    // Panels aligned top, top, right and to the rest, as the layout has them.
    const int w = width();
    const int h = height();
    const int bar = at(ButtonBarHeight);
    Panel1->setGeometry(0, 0, w, bar);
    const auto button = [&](QToolButton* b, int x, int left) {
        b->setGeometry(x, at(ButtonTop), at(left + ButtonWidth) - at(left),
                       at(ButtonTop + ButtonHeight) - at(ButtonTop));
        b->setIconSize(QSize(at(GlyphSize), at(GlyphSize)));
    };
    int left = ButtonTop;
    for (QToolButton* b : {SBExit, SBReset, SBAddData, SBNext}) {
        button(b, at(left), left);
        left += ButtonWidth + 3;
    }
    button(SBAbout, std::max(0, w - at(AboutRightGap)), TWindowZoom::BaseWidth - AboutRightGap);
    const int top = at(ButtonBarHeight + HelpHeight);
    MemoHelp->setGeometry(0, bar, w, top - bar);
    const int rest = std::max(0, h - top);
    const int column = at(LabelColumnWidth);
    Panel3->setGeometry(std::max(0, w - column), top, column, rest);
    for (std::size_t i = 0; i < MeasureTable.size(); ++i) {
        TNumLab* l = MeasureLabel(MeasureTable.at(MeasureTable.size() - 1 - i).Id);
        const int y = FirstLabelTop + LabelPitch * static_cast<int>(i);
        l->setGeometry(0, at(y), at(LabelWidth), at(y + LabelHeight) - at(y));
        l->SetZoom(z); // its spaces and font as at 100 %, drawn at the zoom
    }
    const int chartsWidth = std::max(0, w - column);
    Panel4->setGeometry(0, top, chartsWidth, rest);
    const int strip = at(StripHeight);
    RChart2->setGeometry(0, 0, chartsWidth, strip);
    RChart1->setGeometry(0, strip, chartsWidth, std::max(0, rest - strip));
    RChart2->SetZoom(z);
    RChart1->SetZoom(z);
    if (speech)
        speech->Update(); // the strips follow the strip chart's new size
}

void TFrmMeasLoc::ZoomIn() {
    fitter.ZoomBy(1, zoom);
}

void TFrmMeasLoc::ZoomOut() {
    fitter.ZoomBy(-1, zoom);
}

void TFrmMeasLoc::ZoomReset() {
    fitter.Reset();
}

void TFrmMeasLoc::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitter.Moved();
}

void TFrmMeasLoc::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        fitter.StateChanged();
}

void TFrmMeasLoc::wheelEvent(QWheelEvent* event) {
    if (!fitter.Wheel(event, zoom))
        QWidget::wheelEvent(event);
}

void TFrmMeasLoc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
    // The Explain view's marks are laid out in the histogram's pixels of the moment.
    if (explained)
        UpdateCharts();
}

void TFrmMeasLoc::setVisible(bool visible) {
    // The first display starts the lesson while the window and its components are still
    // hidden: the charts and labels then draw the first sample once, as they appear, rather
    // than their empty state first and the sample over it.
    const bool first = visible && !shownOnce;
    if (first) {
        shownOnce = true;
        fitter.PlaceFirst();
        RChart1->setFocus(); // the keys work the histogram from the start
        FormShow();
        // The first display makes this the program's active window.
        FormActivate();
    }
    QWidget::setVisible(visible);
    // The charts take their sizes as they are shown; the strips that speak for the strip
    // chart's bands follow its size.
    if (first && speech)
        speech->Update();
}

QString TFrmMeasLoc::Translate(const QString& key, const QStringList& args) const {
    if (clidemon)
        return clidemon->Engine().Translate(key, args);
    // As the engine answers a key it lacks: the key itself, placeholders filled in.
    QString text = key;
    for (int j = 0; j < args.size(); ++j)
        text.replace(QStringLiteral("<%%1%>").arg(j + 1), args.at(j));
    return text;
}

std::uint64_t TFrmMeasLoc::DictionaryLoad() const {
    return clidemon ? clidemon->Engine().Dictionary().LoadNumber() : 0;
}

QString TFrmMeasLoc::HelpText(int index) const {
    const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, 1));
    QString text = Translate(QLatin1String(HelpKeys.at(at)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (at == 0 && (lesson->Loaded() || lesson->Population() != pkNormal)) {
        const QString name = lesson->Loaded()
                                 ? QStringLiteral("loaded")
                                 : QLatin1String(TPopulation::Name(lesson->Population()));
        const QString first = Translate(QLatin1String(PopulationTextPrefix) + name,
                                        {QString::number(Model().SampleCount())});
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        text = first + (end < 0 ? QString() : text.mid(end));
    }
    // The first text's last line sends the student to "More Data"; once the sample cannot
    // grow, the line the dictionary keeps for that case stands in its place.
    const qsizetype last = text.lastIndexOf(QLatin1Char('\n'));
    if (at == 0 && last >= 0 && !lesson->CanMoreData())
        text = text.left(last + 1) + Translate(QLatin1String(FullSampleLastLineKey));
    return text;
}

void TFrmMeasLoc::setHelp(int index) {
    shownHelp = std::clamp(index, 0, 1);
    shownHelpFull = !lesson->CanMoreData();
    MemoHelp->setPlainText(HelpText(index));
}

void TFrmMeasLoc::FormCreate() {
    lesson->SetPopulation(options.Population);
    lesson->SetLoadedSample(options.LoadedSample);
    defaultTrimCaption = NLabTrMean->LeftText();
    lesson->SetTrimPercent(options.TrimPercent);
    setHelp(0);
}

void TFrmMeasLoc::ChoosePopulation(TPopulationKind kind) {
    lesson->SetLoadedSample({});
    lesson->SetPopulation(kind);
    lesson->NewRun();
}

void TFrmMeasLoc::Again() {
    lesson->Again();
}

void TFrmMeasLoc::Undo() {
    lesson->Undo();
}

void TFrmMeasLoc::Redo() {
    lesson->Redo();
}

void TFrmMeasLoc::ResetRanges() {
    lesson->ResetRanges();
}

void TFrmMeasLoc::SetTrimPercent(std::int32_t percent) {
    lesson->SetTrimPercent(percent);
}

void TFrmMeasLoc::StepTrimPercent(int direction) {
    lesson->StepTrimPercent(direction);
}

void TFrmMeasLoc::SetExplained(bool on) {
    if (explained == on)
        return;
    explained = on;
    UpdateCharts();
}

void TFrmMeasLoc::showTrimCaption() {
    const std::int32_t percent = lesson->TrimPercent();
    const QString caption =
        percent == TSampleModel::DefaultTrimPercent
            ? defaultTrimCaption
            : Translate(QLatin1String(TrimCaptionText), {QString::number(percent)});
    if (NLabTrMean->LeftText() != caption)
        NLabTrMean->SetLeftText(caption);
}

void TFrmMeasLoc::FormShow() {
    if (!about)
        return;
    about->LblName->setText(QStringLiteral("Centrova"));
    about->LblVersion->setText(QStringLiteral("Version 1.3"));
    about->UrlLabHomepage->SetURL(Translate(QStringLiteral("HomePageURL")));
    const QString language = Translate(QStringLiteral("$dlglanguage$")).toLower();
    if (clidemon)
        clidemon->Engine().TranslateComponent(about);
    if (language == QLatin1String("lggerman")) {
        about->LblWebSite->setText(
            QString::fromUtf8("Mehr Informationen finden Sie auf folgenden Webseiten:"));
        about->LblDescription->setText(QString::fromUtf8(
            "Dieses Programm zeigt die Abhängigkeit der univariaten Lagemaße von der Verteilung "
            "der Daten. Es ist eine Simulation des Centrova-Projekts für den Statistikunterricht. "
            "Es ist in C++ mit der Bibliothek Qt 6 geschrieben."));
    } else {
        about->LblWebSite->setText(
            QStringLiteral("More information can be found at the following Web sites:"));
        about->LblDescription->setText(QStringLiteral(
            "This program shows the effects of the distribution of data on the measures of "
            "location. It is a simulation of the Centrova project for teaching statistics. It "
            "is written in C++ with the Qt 6 toolkit."));
    }
}

void TFrmMeasLoc::FormActivate() {
    ++activations;
    if (about && clidemon)
        clidemon->Engine().TranslateComponent(about);
    lesson->NewRun();
}

TNumLab* TFrmMeasLoc::MeasureLabel(TMeasure m) const {
    const auto i = static_cast<std::size_t>(m);
    return i < measureLabels.size() ? measureLabels.at(i) : nullptr;
}

void TFrmMeasLoc::showMeasures() {
    // The labels write their numbers as every other text of the lesson does.
    const bool comma = numbers->Comma();
    for (const TMeasureInfo& info : MeasureTable) {
        MeasureLabel(info.Id)->SetComma(comma);
        MeasureLabel(info.Id)->SetValue(Model().Value(info.Id));
    }
}

void TFrmMeasLoc::lessonChanged(const TLessonChange& change) {
    if (change.Kind == lcAgain || change.Kind == lcUndo || change.Kind == lcRedo) {
        ++teacherMoves;
        lastTeacherMove = change;
    }
    if (change.Kind == lcNewRun) {
        ++runs;
        if (keys)
            keys->ForgetChoice();
        RChart1->ClearDrawing();
        RChart2->ClearDrawing();
        RChart1->SetDataColor(clBlack);
        histogramTop = TLessonScales::HistogramTop;
        RChart1->SetRange(1, ValueRange.Low, HistogramBottom, ValueRange.High, histogramTop);
        RChart1->SetGridDx(5.0);
        RChart1->SetGridDy(histogramTop);
        RChart2->SetRange(1, ValueRange.Low, 0.0, ValueRange.High, StripTop);
    } else if (change.Kind == lcPutDown && keys && change.Position >= 1) {
        // The keys go on from the value just put down.
        keys->Choose(change.Position);
    }
    const int help = lesson->Step() == 0 ? 0 : 1;
    if (change.Kind == lcNewRun || help != shownHelp || shownHelpFull == lesson->CanMoreData())
        setHelp(help);
    SBNext->setEnabled(lesson->Step() == 0);
    SBAddData->setEnabled(lesson->CanMoreData());
    showTrimCaption();
    if (views)
        views->LessonChanged(change);
    showMeasures();
    UpdateCharts();
}

void TFrmMeasLoc::UpdateCharts() {
    const TSampleModel& model = Model();
    // A class taller than the histogram makes it taller, up to the next new run; the one
    // grid line stays the zero line.
    const double top = TLessonScales::GrownTop(TLessonScales::TallestClass(model), histogramTop);
    if (top != histogramTop) {
        histogramTop = top;
        RChart1->SetRange(1, ValueRange.Low, HistogramBottom, ValueRange.High, histogramTop);
        RChart1->SetGridDy(histogramTop);
    }
    RChart1->ClearDrawing();
    // The picked mark comes last, so that no red mark in its pixel column hides it.
    const std::int32_t picked = model.SelectedSample();
    std::optional<TSampleExplanation> explanation;
    if (explained)
        explanation.emplace(model);
    RChart1->SetDataColor(clRed);
    for (std::int32_t p = 1; p <= model.SampleCount(); ++p) {
        if (p == picked)
            continue;
        if (explanation)
            RChart1->SetDataColor(TExplainMarks::RugColor(*explanation, p, picked));
        addMark(RChart1, model.SampleData(p), 1);
    }
    std::optional<double> pickedValue;
    if (picked >= 1 && picked <= model.SampleCount()) {
        pickedValue = model.SampleData(picked);
        RChart1->SetDataColor(clBlue);
        addMark(RChart1, *pickedValue, presentation ? presentation->PickedMarkWidth() : 1);
    }
    RChart1->SetFillColor(clYellow);
    RChart1->SetDataColor(clBlack);
    for (std::int32_t c = 0; c < TSampleModel::ClassCount; ++c)
        RChart1->AddBar3D(c, 0.0, c + 1, model.ClassCounts(c), 10, 45);
    if (explanation && speech) {
        const QString count = QString::number(model.SampleCount());
        TExplainMarks::Add(*RChart1, model, *explanation,
                           {Translate(QLatin1String(ExplainRankText),
                                      {speech->Ordinal(explanation->MedianRank()), count}),
                            speech->Ordinal(explanation->Kept().First),
                            speech->Ordinal(explanation->Kept().Last)});
    } else {
        TExplainMarks::Hide(*RChart1);
    }
    if (keys)
        keys->AddChoiceMarker();
    if (presentation)
        presentation->ShowPickedNumber(pickedValue);
    RChart1->ShowDrawing();

    // Every band holds all earlier values of its measure, so a fresh drawing shows what the
    // accumulated one would; starting afresh keeps the strip at a band and a line per measure
    // and the separators through a drag.
    RChart2->ClearDrawing();
    if (presentation)
        presentation->PrepareStrip();
    const bool presenting = presentation && presentation->On();
    const TColor band = presenting ? TPresentationView::BandColor : clBand;
    RChart2->SetFillColor(band);
    for (std::size_t i = 0; i < MeasureTable.size(); ++i) {
        const double y0 = BandHeight * static_cast<double>(i);
        const double y1 = y0 + BandHeight;
        const TMeasureRange range = model.MeasureRange(MeasureTable.at(i).Id);
        const double value = model.Value(MeasureTable.at(i).Id);
        RChart2->SetDataColor(band);
        RChart2->AddRectangle(range.Min, y0, range.Max, y1);
        RChart2->SetDataColor(presenting ? TPresentationView::ValueColor : clNavy);
        RChart2->AddLine(value, y0, value, y1);
    }
    RChart2->SetDataColor(clGray);
    // A separator between each two bands.
    for (std::size_t i = 1; i < MeasureTable.size(); ++i) {
        const double y = BandHeight * static_cast<double>(i);
        RChart2->AddLine(ValueRange.Low, y, ValueRange.High, y);
    }
    RChart2->ShowDrawing();
    if (speech)
        speech->Update();
    if (views)
        views->Update();
}

void TFrmMeasLoc::SBNextClick() {
    lesson->Next();
}

void TFrmMeasLoc::SBResetClick() {
    lesson->NewRun();
}

void TFrmMeasLoc::SBAddDataClick() {
    lesson->MoreData();
}

void TFrmMeasLoc::SBAboutClick() {
    // One box at a time: F1 typed right after Alt+A finds it open already.
    if (!about || about->isVisible())
        return;
    // Until the box is the active window, keys typed ahead would still reach this window's
    // shortcuts: while it is open they reach the box or nothing.
    qApp->installEventFilter(this);
    const auto release = qScopeGuard([this] { qApp->removeEventFilter(this); });
    about->exec();
    // Closing the About box gives the main window back its activation.
    FormActivate();
}

bool TFrmMeasLoc::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The help pane would zoom its own text with Ctrl and the wheel; over the charts the wheel
    // zooms the window even when the event is not passed on to it.
    if (type == QEvent::Wheel &&
        (watched == MemoHelp->viewport() || watched == RChart1 || watched == RChart2) &&
        fitter.Wheel(static_cast<QWheelEvent*>(event), zoom))
        return true;
    if (about && about->isVisible() &&
        (type == QEvent::Shortcut || type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        for (const QObject* o = watched; o != nullptr; o = o->parent()) {
            if (o == about)
                break;
            if (o == this)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmMeasLoc::SBExitClick() {
    close();
}

void TFrmMeasLoc::RChart1Click() {
    if (LessonStep() == 1)
        PickNearest(RChart1->MouseWorldX(), RChart1->MouseWorldY());
    else if (LessonStep() == 2)
        PutDown();
}

void TFrmMeasLoc::PickNearest(double x, double y) {
    if (LessonStep() != 1)
        return;
    double distance = 0.0;
    const int index = RChart1->FindNearestItem(x, y, dkLine, 255, distance);
    if (index < 0)
        return;
    TDrawItem item;
    RChart1->GetItem(index, item);
    PickValue(item.X1);
}

void TFrmMeasLoc::RChart1MouseMove() {
    if (LessonStep() != 2)
        return;
    MovePickedTo(RChart1->MouseWorldX());
}

void TFrmMeasLoc::PickValue(double x) {
    lesson->PickValue(x);
}

void TFrmMeasLoc::MovePickedTo(double x) {
    lesson->MoveTo(x);
}

void TFrmMeasLoc::PutDown() {
    lesson->PutDown();
}

void TFrmMeasLoc::ApplyHostParameters(const std::vector<std::string>& parameters) {
    const THostPresets presets = THostPresets::Parse(parameters);
    for (const std::string& warning : presets.Warnings)
        std::fprintf(stderr, "centrova: %s\n", warning.c_str());
    if (!presets.Any())
        return;
    bool loaded = false;
    if (presets.Load) {
        const TSampleFileResult file = TSampleFile::Read(*presets.Load);
        if (file.Error.empty()) {
            lesson->SetLoadedSample(file.Values);
            loaded = true;
        } else {
            std::fprintf(stderr, "centrova: host parameter load ignored: %s\n", file.Error.c_str());
        }
    }
    if (presets.Population) {
        if (!loaded)
            lesson->SetLoadedSample({});
        lesson->SetPopulation(*presets.Population);
    }
    if (presets.Trim)
        lesson->SetTrimPercent(*presets.Trim);
    // A share alone changes the measure, not the sample.
    if (!presets.Population && !presets.Seed && !presets.Count && !presets.Load)
        return;
    if (presets.Seed)
        UniformSeed = *presets.Seed;
    lesson->NewRun();
    if (presets.Count)
        lesson->GrowTo(*presets.Count);
}

void TFrmMeasLoc::clidemonParamsChange() {
    if (clidemon) {
        std::vector<std::string> parameters;
        for (int i = 1; i <= clidemon->ParamCount(); ++i)
            parameters.push_back(clidemon->ParamStr(i).toStdString());
        ApplyHostParameters(parameters);
    }
    // A minimised window comes back as it was, in front.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
