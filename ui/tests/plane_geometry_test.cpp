// Where the picture of the complex plane puts its marks, on both scales,
// for ordinary roots and for roots that would break a careless mapping.

#include <cmath>
#include <limits>

#include <QTest>

#include "number_text.h"
#include "plane_drawing.h"
#include "plane_geometry.h"

using plane::Frame;
using plane::Position;
using plane::Scale;
using plane::Value;

namespace {

bool Inside(const Position& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1 && std::fabs(p.y) <= 1;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Value>)

class PlaneGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { command::SetDecimalSeparator("."); }
  void linearKeepsDistancesAndAngles();
  void logarithmicKeepsTheArgument();
  void wideSpreadChoosesTheScale_data();
  void wideSpreadChoosesTheScale();
  void hostileValuesStayInside_data();
  void hostileValuesStayInside();
  void ticksAreLabelled();
  void drawingPlacesMarksInTheSquare();
  void decimalsBeyondTheDoubleRange();
};

void PlaneGeometryTest::linearKeepsDistancesAndAngles() {
  // 1, -1, i, -i and the centre 0: a square around the origin.
  const std::vector<Value> values{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}};
  const Frame frame(values, Scale::kLinear);
  const Position one = frame.Map(values[0]), minus = frame.Map(values[1]);
  const Position up = frame.Map(values[2]), zero = frame.Map(values[4]);
  QCOMPARE(zero.x, 0.0);
  QCOMPARE(zero.y, 0.0);
  QCOMPARE(one.x, -minus.x);
  QCOMPARE(up.y, one.x);  // one unit on both axes
  QCOMPARE(up.x, 0.0);
  QVERIFY(one.x > 0.8 && one.x < 1);  // the margin is kept
  QVERIFY(frame.OriginVisible());

  // A cluster far from zero fills the square; zero is out of sight.
  const std::vector<Value> cluster{{2, 0}, {2.006L, 0}, {2.00004L, 7.3e-5L}};
  const Frame near(cluster, Scale::kLinear);
  QVERIFY(!near.OriginVisible());
  QVERIFY(near.Map(cluster[1]).x - near.Map(cluster[0]).x > 1.5);
}

void PlaneGeometryTest::logarithmicKeepsTheArgument() {
  const std::vector<Value> values{{1e-8L, 0}, {1, 0}, {1e8L, 0}, {-1, 0}, {0, 1e8L}, {0, 0}};
  const Frame frame(values, Scale::kLogModulus);
  const Position small = frame.Map(values[0]), one = frame.Map(values[1]);
  const Position large = frame.Map(values[2]), minus = frame.Map(values[3]);
  const Position up = frame.Map(values[4]), zero = frame.Map(values[5]);
  // On the positive real axis, equally spaced by decades, the smallest
  // modulus off the centre.
  QCOMPARE(small.y, 0.0);
  QCOMPARE(small.x, plane::kInnerRadius);
  QVERIFY(small.x < one.x && one.x < large.x);
  QCOMPARE(one.x - small.x, large.x - one.x);
  QCOMPARE(large.x, 1 - plane::kMargin);
  // -1 opposite 1; i*1E8 straight up on the outer radius; zero at the centre.
  QCOMPARE(minus.x, -one.x);
  QVERIFY(std::fabs(minus.y) < 1e-15);
  QVERIFY(std::fabs(up.x) < 1e-15);
  QCOMPARE(up.y, large.x);
  QCOMPARE(zero.x, 0.0);
  QCOMPARE(zero.y, 0.0);
  // A complex root at 45 degrees stays there.
  const Position diagonal = frame.Map({1, 1});
  QVERIFY(std::fabs(diagonal.x - diagonal.y) < 1e-15 && diagonal.x > 0);
}

void PlaneGeometryTest::wideSpreadChoosesTheScale_data() {
  QTest::addColumn<std::vector<Value>>("values");
  QTest::addColumn<bool>("wide");
  QTest::newRow("three decades exactly") << std::vector<Value>{{1, 0}, {-1000, 0}} << false;
  QTest::newRow("a little more") << std::vector<Value>{{1, 0}, {0, 1001}} << true;
  QTest::newRow("zero counts for nothing") << std::vector<Value>{{0, 0}, {5, 0}, {6, 0}} << false;
  QTest::newRow("sixteen decades") << std::vector<Value>{{1e-8L, 0}, {1e8L, 0}} << true;
  QTest::newRow("no values") << std::vector<Value>{} << false;
}

void PlaneGeometryTest::wideSpreadChoosesTheScale() {
  QFETCH(std::vector<Value>, values);
  QFETCH(bool, wide);
  QCOMPARE(plane::WideSpread(values), wide);
}

void PlaneGeometryTest::hostileValuesStayInside_data() {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  QTest::addColumn<std::vector<Value>>("values");
  QTest::newRow("four-fold root") << std::vector<Value>(4, Value{1, 0});
  QTest::newRow("four-fold root at zero") << std::vector<Value>(4, Value{0, 0});
  QTest::newRow("near 1E300 and 1E-300")
      << std::vector<Value>{{1e300L, 0}, {-1e-300L, 0}, {1e300L, -1e300L}, {1e-300L, 1e-300L}};
  QTest::newRow("four-fold root near 1E-300") << std::vector<Value>(4, Value{1e-300L, 0});
  QTest::newRow("beyond the double range")
      << std::vector<Value>{{1e600L, 0}, {-1e-600L, 1e-600L}, {1, 0}};
  QTest::newRow("at the long double limits")
      << std::vector<Value>{{std::numeric_limits<long double>::max(), 0},
                            {-std::numeric_limits<long double>::max(), 1},
                            {std::numeric_limits<long double>::denorm_min(), 0}};
  QTest::newRow("infinities and NaN") << std::vector<Value>{{inf, 0}, {nan, 1}, {0, -inf}, {1, 1}};
  QTest::newRow("two roots 1 ulp apart")
      << std::vector<Value>{{1, 0}, {1 + std::numeric_limits<double>::epsilon(), 0}};
}

void PlaneGeometryTest::hostileValuesStayInside() {
  QFETCH(std::vector<Value>, values);
  for (Scale scale : {Scale::kLinear, Scale::kLogModulus}) {
    const Frame frame(values, scale);
    for (const Value& v : values) {
      const Position p = frame.Map(v);
      QVERIFY2(Inside(p), qPrintable(QString("%1 %2").arg(p.x).arg(p.y)));
    }
    QVERIFY(Inside(frame.Origin()));
    for (const plane::Tick& tick : frame.Ticks()) {
      QVERIFY(std::isfinite(tick.at) && std::fabs(tick.at) <= 1);
      QVERIFY(!tick.label.empty());
      QVERIFY(tick.label.find("NAN") == std::string::npos && tick.label.find("INF") == std::string::npos);
    }
    QVERIFY(frame.Ticks().size() <= 40);
    const plane::Drawing d = plane::Draw({}, scale, 500, 500, {});
    QVERIFY(d.side > 0);
  }
  // Equal values map to one place: a four-fold root is one spot.
  if (values.size() == 4 && values[0].re == values[3].re && values[0].im == values[3].im) {
    const Frame frame(values, Scale::kLinear);
    QCOMPARE(frame.Map(values[0]).x, 0.0);
  }
}

void PlaneGeometryTest::ticksAreLabelled() {
  // Around 2: steps of 0.001 labelled as the window writes numbers.
  const Frame linear({{2, 0}, {2.006L, 0}}, Scale::kLinear);
  QStringList real;
  for (const plane::Tick& tick : linear.Ticks()) {
    if (!tick.imaginary) real << QString::fromStdString(tick.label);
  }
  QCOMPARE(real, QStringList({"2", "2.001", "2.002", "2.003", "2.004", "2.005", "2.006"}));
  // Sixteen decades: a circle every five, written as powers of ten.
  const Frame log({{1e-8L, 0}, {1e8L, 0}}, Scale::kLogModulus);
  QStringList circles;
  for (const plane::Tick& tick : log.Ticks()) circles << QString::fromStdString(tick.label);
  QCOMPARE(circles, QStringList({"1E-5", "1", "100000"}));
  // Beyond the double range the labels are still powers of ten.
  const Frame far({{1e-600L, 0}, {1e600L, 0}}, Scale::kLogModulus);
  QCOMPARE(far.Ticks().front().label, std::string("1E-600"));
}

void PlaneGeometryTest::drawingPlacesMarksInTheSquare() {
  using plane::Mark;
  using plane::MarkKind;
  const std::vector<Mark> marks{{MarkKind::kExact, {2, 0}, 3},
                                {MarkKind::kExact, {2.006L, 0}, 1},
                                {MarkKind::kFirstBlock, {2.006L, 0}, 1},
                                {MarkKind::kSecondBlock, {1.99999L, 0}, 1}};
  const plane::Drawing d =
      plane::Draw(marks, Scale::kLinear, 520, 480, {"Точные корни", "первый", "второй"});
  QCOMPARE(d.marks.size(), marks.size());
  for (const plane::Point& p : d.marks) {
    QVERIFY(p.x >= d.left && p.x <= d.left + d.side && p.y >= d.top && p.y <= d.top + d.side);
  }
  // One root, one place, whatever its mark; y grows downwards with -Im.
  QCOMPARE(d.marks[1].x, d.marks[2].x);
  QVERIFY(d.marks[3].x < d.marks[0].x && d.marks[0].x < d.marks[1].x);
  QCOMPARE(d.marks[0].y, d.marks[1].y);
  // The multiplicity beside its mark, and only for the multiple root.
  int beside = 0;
  for (const plane::Drawing::Text& t : d.texts) {
    if (t.text.front() != '(') continue;
    ++beside;
    QCOMPARE(t.text, std::string("(3)"));
    QVERIFY(std::fabs(t.at.x - d.marks[0].x) < 20 && std::fabs(t.at.y - d.marks[0].y) < 20);
  }
  QCOMPARE(beside, 1);
  QCOMPARE(d.legend.size(), std::size_t(3));
  // The SVG has a mark for each and escapes its texts.
  const std::string svg = plane::ToSvg(d, marks);
  QVERIFY(svg.find("<svg ") != std::string::npos && svg.find("NaN") == std::string::npos);
  const plane::Drawing odd =
      plane::Draw(marks, Scale::kLinear, 400, 400, {"a<b & \"c\"", "", ""});
  QVERIFY(plane::ToSvg(odd, marks).find("a&lt;b &amp; &quot;c&quot;") != std::string::npos);
}

void PlaneGeometryTest::decimalsBeyondTheDoubleRange() {
  exact::Decimal d;
  d.digits = "15";
  d.exponent = 2;
  QCOMPARE(static_cast<double>(plane::ToLongDouble(d)), 150.0);
  d.negative = true;
  d.exponent = -20;
  QCOMPARE(static_cast<double>(plane::ToLongDouble(d)), -1.5e-20);
  d.exponent = 600;
  QVERIFY(std::isfinite(plane::ToLongDouble(d)) && plane::ToLongDouble(d) < -1e600L);
  d.exponent = 1000000;
  QVERIFY(std::isfinite(plane::ToLongDouble(d)));
  d.digits = "0";
  QCOMPARE(static_cast<double>(plane::ToLongDouble(d)), 0.0);
}

QTEST_APPLESS_MAIN(PlaneGeometryTest)

#include "plane_geometry_test.moc"
