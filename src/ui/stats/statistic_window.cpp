/*
 * A modeless window with two engine pages, regression and distribution, in tabs beside one
 * PlotView that shows a QImage. User edits, clicks, wheel turns and drags are forwarded to
 * regression_ or distribution_. The window then copies their named field texts into the controls
 * whose object names match, and redraws the plot for the current tab. PlotView holds no logic of
 * its own: it calls the callbacks the constructor installs. Showing the window, switching tabs and
 * a data change all refresh the active page. Printing grabs the whole window as one image and
 * scales it to the page.
 */
#include "ui/stats/statistic_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "engine/stats/stat_keys.h"
#include "ui/graph/curve_drawer.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
// This overload uses the view's size, so it does not depend on a terminating null.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLineEdit* ReadOnly(const char* name, const QString& hint) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setToolTip(hint);
  // "-" stands in until the first field update writes a value.
  e->setText("-");
  return e;
}

QLineEdit* Editable(const char* name, const QString& hint, const QString& text = {}) {
  auto* e = new QLineEdit(text);
  e->setObjectName(name);
  e->setToolTip(hint);
  return e;
}

// Object names get the variable number as a suffix, such as "EMean1", so UpdateRegressionFields
// can match them to the engine's field names.
QGroupBox* VariableGroup(const char* title, int n) {
  auto* g = new QGroupBox(title);
  auto* form = new QFormLayout(g);
  const QString s = QString::number(n);
  form->addRow("Mean ", ReadOnly(qPrintable("EMean" + s), "Value of mean"));
  form->addRow("Standard Deviation", ReadOnly(qPrintable("ESD" + s), "Value of standard deviation"));
  form->addRow("Coefficient of variation",
               ReadOnly(qPrintable("ECOV" + s), "Value of Coefficient of variation"));
  form->addRow("Unbiased Skewness", ReadOnly(qPrintable("ESkewness" + s), "Value of skewness"));
  form->addRow("Kurtosis", ReadOnly(qPrintable("EKurtosis" + s), "Value of Kurtosis"));
  return g;
}

constexpr QRgb kCurve = 0xFFAACCFF;
constexpr QRgb kData = 0xAAAACCFF;

}  // namespace

// ---- the plot ----

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
  setObjectName("I32Stat");
  setToolTip("Graph of function");
  setMinimumSize(200, 150);
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // The image is drawn unscaled at the origin. PlotRegression and PlotDistribution rebuild it at
  // the widget's size.
  if (!image.isNull()) p.drawImage(0, 0, image);
}

void PlotView::wheelEvent(QWheelEvent* e) {
  if (onWheel) onWheel(e);
  // The wheel event is always accepted so it never scrolls a parent widget, even when no handler
  // is set.
  e->accept();
}
void PlotView::mousePressEvent(QMouseEvent* e) {
  if (onPress) onPress(e);
}
void PlotView::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) onMove(e);
}
void PlotView::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) onRelease(e);
}
void PlotView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The resize handler replots, so the image is rebuilt at the new size.
  if (onResize) onResize();
}

// ---- the window ----

StatisticWindow::StatisticWindow(Calculator& calc, std::function<void()> editData, QWidget* parent)
    : QWidget(parent, Qt::Window), calc_(calc), editData_(std::move(editData)),
      distribution_(calc.Settings()) {
  setObjectName("TFStatistic");
  setWindowTitle("Statistic");
  // Milliseconds since the epoch by default; the press time and the flick duration are measured
  // with this clock.
  now = [] { return QDateTime::currentMSecsSinceEpoch(); };

  auto* layout = new QVBoxLayout(this);
  auto* title = new QWidget;
  title->setObjectName("PTitle");
  auto* titleLayout = new QHBoxLayout(title);
  titleLayout->setContentsMargins(4, 2, 4, 2);
  auto* caption = new QLabel("Statistics");
  QFont bold = caption->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  caption->setFont(bold);
  titleLayout->addWidget(caption, 1);
  editButton_ = new QPushButton("Edit Data");
  editButton_->setObjectName("BEdit");
  editButton_->setToolTip("Edit statistical data");
  auto* print = new QPushButton("Print");
  print->setObjectName("BPrint");
  print->setToolTip("Print Graphic");
  auto* close = new QPushButton("Close");
  close->setObjectName("BClose");
  close->setToolTip("Close ");
  for (QPushButton* b : {editButton_, print, close}) titleLayout->addWidget(b);
  layout->addWidget(title);

  auto* body = new QHBoxLayout;
  pages_ = new QTabWidget;
  pages_->setObjectName("AdvPageControl");
  pages_->addTab(BuildRegressionPage(), "Regression");
  pages_->addTab(BuildDistributionPage(), "Distribution");
  pages_->setMaximumWidth(420);
  body->addWidget(pages_);
  plot_ = new PlotView;
  body->addWidget(plot_, 1);
  layout->addLayout(body, 1);

  connect(pages_, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  connect(editButton_, &QPushButton::clicked, this, [this] {
    if (editData_) editData_();
    // editData_ shows the editor modally, so this refresh runs only after the editor has closed
    // and stored.
    DataChanged();
  });
  connect(print, &QPushButton::clicked, this, [this] { PrintClicked(); });
  // No delete-on-close attribute is set, so Close hides the window and the object survives to be
  // shown again.
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  plot_->onResize = [this] { Replot(); };
  plot_->onWheel = [this](QWheelEvent* e) {
    if (!OnRegressionPage()) return;
    const QPointF at = e->position();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Shift may turn the wheel's delta sideways on some platforms.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    // Wheel returns whether the view changed; the plot is redrawn only in that case.
    if (regression_.Wheel(delta, shift, at.x(), at.y(), plot_->width(), plot_->height()))
      PlotRegression();
  };
  plot_->onPress = [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // The press time and point are kept for the flick at release. lastPoint_ holds the position
    // for the step-by-step drag deltas.
    pressTime_ = now();
    pressPoint_ = lastPoint_ = e->position().toPoint();
  };
  plot_->onMove = [this](QMouseEvent* e) {
    if (!dragging_ || !(e->buttons() & Qt::LeftButton) || !OnRegressionPage()) return;
    const QPoint p = e->position().toPoint();
    // The deltas run from the previous move, not from the press: a move of 5 px to the right gives
    // a dx of 5.
    if (regression_.Drag(p.x() - lastPoint_.x(), p.y() - lastPoint_.y(), plot_->width(),
                         plot_->height()))
      PlotRegression();
    lastPoint_ = p;
  };
  plot_->onRelease = [this](QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    // dragging_ is cleared before the page check, so a release on the other tab still ends the
    // gesture.
    dragging_ = false;
    if (!OnRegressionPage()) return;
    const QPoint p = e->position().toPoint();
    // Flick gets the whole gesture's displacement and duration, plus PlotRegression as its redraw
    // callback.
    regression_.Flick(p.x() - pressPoint_.x(), p.y() - pressPoint_.y(), now() - pressTime_,
                      plot_->width(), plot_->height(), [this] { PlotRegression(); });
  };
  resize(1000, 640);
}

QWidget* StatisticWindow::BuildRegressionPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* coordinates = new QGroupBox("Coordinates");
  auto* cform = new QFormLayout(coordinates);
  QLineEdit* ex = Editable("EX", "Value of X");
  QLineEdit* ey = Editable("EY", "Value of Y");
  cform->addRow("X :", ex);
  cform->addRow("Y : ", ey);
  // Only what the user types starts an estimate; the window's own writes do not.
  connect(ex, &QLineEdit::textEdited, this, [this, ey](const QString& t) {
    ey->setText(Q(regression_.EstimateY(t.toStdString(), Settings())));
  });
  connect(ey, &QLineEdit::textEdited, this, [this, ex](const QString& t) {
    // Unlike EstimateY, EstimateX also needs the sample data.
    ex->setText(Q(regression_.EstimateX(t.toStdString(), stats::Data(calc_), Settings())));
  });
  grid->addWidget(coordinates, 0, 0);

  auto* terms = new QGroupBox("Number of coeficients");
  auto* tl = new QVBoxLayout(terms);
  coefficients_ = new QSpinBox;
  coefficients_->setObjectName("SECoef");
  coefficients_->setToolTip("Number of coeficients");
  coefficients_->setRange(1, 5);
  coefficients_->setValue(2);
  // With its text read-only, the spin box changes only through its arrows, within 1 to 5.
  if (auto* line = coefficients_->findChild<QLineEdit*>()) line->setReadOnly(true);
  tl->addWidget(coefficients_);
  connect(coefficients_, &QSpinBox::valueChanged, this, [this](int v) {
    // updating_ is set while a method change writes the term count. That write then skips this
    // refit, and the method handler fits once itself.
    if (updating_) return;
    regression_.SetTerms(v);
    regression_.FitCurve(stats::Data(calc_), Settings());
    UpdateRegressionFields();
    PlotRegression();
  });
  grid->addWidget(terms, 0, 1);

  auto* method = new QGroupBox("Curve Fit Method ");
  method->setToolTip("Curve fit methode choise");
  auto* ml = new QVBoxLayout(method);
  methods_ = new QButtonGroup(this);
  const char* names[] = {"RBPolynomial", "RBPower", "RBExponential"};
  const char* labels[] = {"Polynomial", "Power", "Exponential"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(labels[i]);
    b->setObjectName(names[i]);
    methods_->addButton(b, i);
    ml->addWidget(b);
  }
  methods_->button(0)->setChecked(true);
  connect(methods_, &QButtonGroup::idClicked, this, [this](int id) {
    // Button ids 0 to 2, in the order Polynomial, Power, Exponential, are cast straight to
    // stats::FitMethod.
    regression_.SetMethod(static_cast<stats::FitMethod>(id));
    updating_ = true;
    // The chosen method sets the term count and whether it can be changed.
    coefficients_->setValue(regression_.Terms());
    coefficients_->setEnabled(regression_.TermsEnabled());
    updating_ = false;
    regression_.FitCurve(stats::Data(calc_), Settings());
    UpdateRegressionFields();
    PlotRegression();
  });
  grid->addWidget(method, 1, 0, 1, 2);

  grid->addWidget(VariableGroup("First Variable Statistics ", 1), 2, 0, 1, 2);
  grid->addWidget(VariableGroup("Second Variable Statistics ", 2), 3, 0, 1, 2);
  auto* two = new QGroupBox("Two Variables Statistics ");
  auto* tf = new QFormLayout(two);
  tf->addRow("Weighted Mean ", ReadOnly("EWeightedMean", "Value of weighted mean"));
  tf->addRow("Covariance", ReadOnly("ECovariance", "Value of covariance"));
  tf->addRow("correlation coefficient",
             ReadOnly("ECorrelationFactor", "Value of correlation coefficient"));
  grid->addWidget(two, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* StatisticWindow::BuildDistributionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  families_ = new QComboBox;
  families_->setObjectName("CBDistribution");
  families_->setToolTip("Distributions list");
  // The combo box index equals the catalogue index, which SetFamily receives.
  for (const auto& f : stats::DistributionCatalogue()) families_->addItem(Q(f.name));
  layout->addWidget(families_);
  // activated fires only on a user's choice, so setCurrentIndex(0) in ShowDistribution does not
  // trigger this handler.
  connect(families_, &QComboBox::activated, this, [this](int index) {
    distribution_.SetFamily(index);
    UpdateDistributionFields(true);
    PlotDistribution();
  });

  auto* kinds = new QWidget;
  kinds->setObjectName("BGDistribution");
  auto* kl = new QHBoxLayout(kinds);
  kinds_ = new QButtonGroup(this);
  const char* labels[] = {"PDF", "CDF", "Survival", "Hazard"};
  const char* hints[] = {"Probability density function (PDF)", "Cumulative Distribution Function",
                         "Survival Function", "Hazard Function"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(labels[i]);
    b->setObjectName(QString("RB") + labels[i]);
    b->setToolTip(hints[i]);
    kinds_->addButton(b, i);
    kl->addWidget(b);
  }
  kinds_->button(0)->setChecked(true);
  layout->addWidget(kinds);
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) {
    // Ids 0 to 3 follow the PDF, CDF, Survival, Hazard order and are cast to stats::CurveKind.
    distribution_.SetKind(static_cast<stats::CurveKind>(id));
    UpdateDistributionFields(false);
    PlotDistribution();
  });

  // Wires an edit to a DistributionPage setter through a member pointer. It passes false so the
  // user's text in the edits is not rewritten.
  auto typed = [this](QLineEdit* e, void (stats::DistributionPage::*set)(std::string_view)) {
    connect(e, &QLineEdit::textEdited, this, [this, set](const QString& t) {
      (distribution_.*set)(t.toStdString());
      UpdateDistributionFields(false);
      PlotDistribution();
    });
  };

  auto* params = new QGroupBox("Distribution's Parameters ");
  auto* pg = new QGridLayout(params);
  // Per parameter row: the name label, the domain label and the edit, all filled by name from
  // distribution_.Fields().
  const char* paramLabels[2][3] = {{"LFirstParameter", "LFirstParameterDomain", "EFirstParam"},
                                   {"LSecondParameter", "LSecondParameterDomain", "ESecondParam"}};
  for (int r = 0; r < 2; ++r) {
    auto* label = new QLabel;
    label->setObjectName(paramLabels[r][0]);
    auto* domain = new QLabel;
    domain->setObjectName(paramLabels[r][1]);
    QLineEdit* edit = Editable(paramLabels[r][2], "Value of distribution parameter");
    pg->addWidget(label, r, 0);
    pg->addWidget(edit, r, 1);
    pg->addWidget(domain, r, 2);
    typed(edit, r == 0 ? &stats::DistributionPage::SetFirstParameterText
                       : &stats::DistributionPage::SetSecondParameterText);
  }
  layout->addWidget(params);

  auto* values = new QGroupBox("Function value ");
  auto* vf = new QFormLayout(values);
  QLineEdit* x = Editable("XEdit", "Value of x");
  typed(x, &stats::DistributionPage::SetXText);
  vf->addRow("x", x);
  vf->addRow("f", ReadOnly("fEdit", "Value of Probability Density Function (PDF)"));
  vf->addRow("F", ReadOnly("BigFEdit", "Value of Cumulative Distribution Function (CDF) "));
  vf->addRow("S", ReadOnly("SEdit", "Value of Survival Function"));
  vf->addRow("h", ReadOnly("hEdit", "Value of Hazard Function"));
  layout->addWidget(values);

  auto* quantile = new QGroupBox("q-Quantile ");
  auto* qg = new QGridLayout(quantile);
  QLineEdit* q = Editable("EQ", "Quantile value");
  typed(q, &stats::DistributionPage::SetQText);
  qg->addWidget(q, 0, 0);
  qg->addWidget(new QLabel("∈(0;1)"), 0, 1);
  qg->addWidget(new QLabel("x"), 0, 2);
  qg->addWidget(ReadOnly("EQResult", "Value of x"), 0, 3);
  layout->addWidget(quantile);

  auto* common = new QGroupBox("Common Statistics ");
  auto* cf = new QFormLayout(common);
  // These unsuffixed names do not collide with the regression page's EMean1 and EMean2.
  cf->addRow("Mean ", ReadOnly("EMean", "Value of mean"));
  cf->addRow("Standard Deviation", ReadOnly("ESD", "Value of standard deviation"));
  cf->addRow("Coefficient of variation", ReadOnly("ECOV", "Value of Coefficient of variation"));
  cf->addRow("Skewness", ReadOnly("ESkewness", "Value of skewness"));
  cf->addRow("Kurtosis", ReadOnly("EKurtosis", "Value of Kurtosis"));
  layout->addWidget(common);
  layout->addStretch(1);
  return page;
}

QLineEdit* StatisticWindow::Edit(const QString& name) const {
  // findChild searches every descendant, so the object names on both pages must stay distinct for
  // this to reach the right control.
  return findChild<QLineEdit*>(name);
}
QPushButton* StatisticWindow::Button(const QString& name) const {
  return findChild<QPushButton*>(name);
}
QRadioButton* StatisticWindow::Radio(const QString& name) const {
  return findChild<QRadioButton*>(name);
}

QString StatisticWindow::FieldText(const QString& name) const {
  // A line edit is looked up first, then a label; an unknown name gives an empty string.
  if (auto* e = findChild<QLineEdit*>(name)) return e->text();
  if (auto* l = findChild<QLabel*>(name)) return l->text();
  return {};
}

bool StatisticWindow::OnRegressionPage() const {
  return pages_->currentIndex() == 0;
}

void StatisticWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  PageChanged();
}

void StatisticWindow::ShowWindow() {
  // show() on a visible window sends no showEvent, so the refresh is done explicitly here.
  if (isVisible()) PageChanged();
  show();
  raise();
  activateWindow();
}

void StatisticWindow::DataChanged() {
  // The distribution page does not read the sample data, which is why its Edit Data button is
  // hidden.
  if (OnRegressionPage()) ShowRegression();
}

void StatisticWindow::PageChanged() {
  if (OnRegressionPage())
    ShowRegression();
  else
    ShowDistribution();
}

void StatisticWindow::ShowRegression() {
  editButton_->setVisible(true);
  // Refresh recomputes from the current data and settings before the fields and the plot are read.
  regression_.Refresh(stats::Data(calc_), Settings());
  UpdateRegressionFields();
  PlotRegression();
}

void StatisticWindow::ShowDistribution() {
  editButton_->setVisible(false);
  // Every visit starts again from the first family with its defaults.
  distribution_.SetSettings(Settings());
  distribution_.SetFamily(0);
  families_->setCurrentIndex(0);
  UpdateDistributionFields(true);
  PlotDistribution();
}

void StatisticWindow::UpdateRegressionFields() {
  for (const auto& [name, text] : regression_.Fields()) {
    // The coordinate edits are skipped so their typed text is kept.
    if (name == "EX" || name == "EY") continue;
    if (QLineEdit* e = Edit(Q(name))) e->setText(Q(text));
  }
}

void StatisticWindow::UpdateDistributionFields(bool edits) {
  for (const auto& [name, text] : distribution_.Fields()) {
    const QString n = Q(name);
    if (QLineEdit* e = Edit(n)) {
      // The edits hold what the user typed; only a family change writes them.
      if (e->isReadOnly() || edits) e->setText(Q(text));
    } else if (auto* l = findChild<QLabel*>(n)) {
      l->setText(Q(text));
    }
  }
  // Families with one parameter hide the second row's label, domain and edit.
  const bool second = distribution_.SecondParameterVisible();
  for (const char* n : {"LSecondParameter", "LSecondParameterDomain"})
    if (auto* l = findChild<QLabel*>(n)) l->setVisible(second);
  if (QLineEdit* e = Edit("ESecondParam")) e->setVisible(second);
}

void StatisticWindow::Replot() {
  if (OnRegressionPage())
    PlotRegression();
  else
    PlotDistribution();
}

void StatisticWindow::ShowPlotMessage(const QString& text) {
  graph::ClearPlot(plot_->image, 0xFF000000);
  graph::DrawCenteredMessage(text, plot_->image, 0xFFABCDEF);
}

void StatisticWindow::PlotRegression() {
  // At least 1×1, so a zero-sized widget still gets a non-null image to draw on.
  plot_->image = QImage(plot_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  const std::string& message = regression_.PlotMessage();
  if (!message.empty() || !stats::Usable(regression_.Window())) {
    // When the window is unusable and there is no message, the text falls back to
    // stats::kNotEnoughData.
    ShowPlotMessage(Q(message.empty() ? std::string(stats::kNotEnoughData) : message));
  } else {
    const stats::PlotWindow& w = regression_.Window();
    graph::DrawAxes(plot_->image, 0x00000000, 0xFFFFFFFF, w);
    graph::DrawFormula(plot_->image, w, regression_.FitFormula(), kCurve);
    const stats::SampleList& s = stats::Data(calc_).Samples();
    graph::DrawDataPoints(plot_->image, w, s.x, s.y, kData);
    // Vertical bars from each point show its residual against the fitted curve.
    graph::DrawResidualBars(plot_->image, w, s.x, s.y, s.residuals, kData);
    graph::DrawLegend(plot_->image, 55, 10, Q(regression_.FitTitle()), kData, 13);
  }
  plot_->update();
}

void StatisticWindow::PlotDistribution() {
  plot_->image = QImage(plot_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  if (!distribution_.PlotMessage().empty() || !stats::Usable(distribution_.Window())) {
    ShowPlotMessage(Q(distribution_.PlotMessage()));
    plot_->update();
    return;
  }
  const stats::PlotWindow& w = distribution_.Window();
  const auto axes = graph::DrawAxes(plot_->image, 0x00000000, 0xFFFFFFFF, w);
  // The function and both parameters are captured by value, so both lambdas use the values read
  // here.
  const stats::PointFunction f = distribution_.Plotted();
  const stats::Real p1 = distribution_.P1(), p2 = distribution_.P2();
  graph::DrawCurve(plot_->image, w, [=](stats::Real x) { return f(x, p1, p2); }, kCurve, true);
  graph::DrawTitleBand(plot_->image, Q(stats::PageOf(distribution_.Family()).description),
                       qRgb(0xAA, 0xCC, 0xFF));
  // Shading applies only to the PDF, and only when ShadeUpper holds a value. It runs from w.xmin
  // to that bound, along the axis row DrawAxes returned.
  if (distribution_.Kind() == stats::CurveKind::PDF && distribution_.ShadeUpper()) {
    graph::ShadeDistribution(plot_->image, w, [=](stats::Real x) { return f(x, p1, p2); }, kCurve,
                             *distribution_.ShadeUpper(), w.xmin, axes.row);
  }
  plot_->update();
}

void StatisticWindow::PrintOn(QPrinter& printer) {
  // The capture is the whole window, pages included, not only the plot.
  const QImage shot = grab().toImage();
  double w = shot.width(), h = shot.height();
  if (w < 1 || h < 1) return;
  const double r = w / h;
  // Example: a 1000×640 shot gives r = 1.5625 and landscape orientation.
  printer.setPageOrientation(w < h ? QPageLayout::Portrait : QPageLayout::Landscape);
  printer.setDocName("Print Function");
  printer.setCopyCount(1);
  QPainter p;
  // If the painter cannot start on the printer, nothing is printed.
  if (!p.begin(&printer)) return;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // A shot smaller than the page in both directions is scaled up. For the 1000×640 shot on a
  // 4800×3300 page, w becomes 4800 and h becomes 3072.
  if (page.width() > w && page.height() > h) {
    if (h <= w) {
      w = page.width();
      h = w / r;
    } else {
      h = page.height();
      w = h * r;
    }
  }
  // The next two steps shrink the image to fit the page width, then the page height, keeping the
  // ratio r.
  if (page.width() < w) {
    w = page.width();
    h = w / r;
  }
  if (page.height() < h) {
    h = page.height();
    w = h * r;
  }
  p.drawImage(QRect(0, 0, static_cast<int>(w), static_cast<int>(h)), shot);
  p.end();
}

void StatisticWindow::PrintClicked() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // Cancelling the print dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  PrintOn(printer);
}

}  // namespace orvane::ui
