/*
 * Stores a chart series' points as parallel value lists (X, Y and any further lists) with optional
 * per-point colours and labels, kept in the X list's order. The series also binds to a parent
 * chart's standard axes and works out which points fall inside the chart rectangle. Points enter
 * through AddPoint, which appends straight onto the lists when X stays in order and nothing else
 * needs storing, or through AddPointUnplaced, which buffers points for PlacePoints to merge later.
 * AddPoint and the colour readers call Place before they touch the lists. The parent chart and the
 * data source are watched by free notification, so the series forgets either one when it is
 * destroyed first.
 */
#include "chart/chart_series.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "chart/chart_axis.h"
#include "chart/chart_palette.h"
#include "chart/custom_chart_panel.h"
#include "platform/exceptions.h"
#include "platform/format.h"

namespace plotvik {

TChartSeries::TChartSeries(std::string name) : TCustomChartSeries(std::move(name)) {
  TChartValueListOwner* owner = this;
  valueLists_.push_back(std::make_unique<TChartValueList>(owner, "X"));
  valueLists_.push_back(std::make_unique<TChartValueList>(owner, "Y"));
  // Ascending X is what lets AddPoint's end-append path and ComputeVisibleRange's forward scans
  // work.
  XValues().SetOrder(TChartListOrder::loAscending);
  labels_.reserve(1000);
}

TChartSeries::~TChartSeries() {
  // The pointer is cleared before RemoveSeries runs, so anything the chart calls back during
  // removal sees the series already detached.
  MarkDestroying();
  ClearLists();
  if (parentChart_ != nullptr) {
    TCustomChartPanel* chart = parentChart_;
    parentChart_ = nullptr;
    RemoveFreeNotification(*chart);
    chart->RemoveSeries(*this);
  }
}

TChartValueList* TChartSeries::ValueListByName(const std::string& name) const {
  for (const auto& list : valueLists_) {
    if (list->Name() == name) return list.get();
  }
  return nullptr;
}

std::string TChartSeries::PointLabel(int index) const {
  if (index >= 0 && index < static_cast<int>(labels_.size())) return labels_[index];
  return {};
}

TColor TChartSeries::PointColor(int index) const {
  // Buffered points are placed first, because placing them can create or replace the colour list
  // that is read below.
  Place();
  if (colors_ != nullptr && index >= 0 && index < static_cast<int>(colors_->size())) {
    const TColor c = (*colors_)[index];
    // A stored clDefault falls through: each point first, then the palette by index when
    // colorEachPoint_ is set, otherwise the series colour.
    if (c != clDefault) return c;
  }
  if (colorEachPoint_) return GetDefaultColor(index);
  return seriesColor_;
}

void TChartSeries::PointColors(int first, std::span<TColor> colors) const {
  Place();
  if (colors_ == nullptr && !colorEachPoint_) {
    std::fill(colors.begin(), colors.end(), seriesColor_);
    return;
  }
  // The qualified call skips virtual dispatch and matches PointColor's result; when the series has
  // no colour list and no colour per point, the fill above gives the same answer without any
  // per-point calls.
  for (std::size_t k = 0; k < colors.size(); ++k)
    colors[k] = TChartSeries::PointColor(first + static_cast<int>(k));
}

void TChartSeries::SetSeriesColor(TColor color) {
  if (seriesColor_ == color) return;
  seriesColor_ = color;
  Repaint();
}

void TChartSeries::SetColorEachPoint(bool value) {
  if (colorEachPoint_ == value) return;
  colorEachPoint_ = value;
  Repaint();
}

// --- axes ---

void TChartSeries::SetHorizAxis(THorizAxis axis) {
  if (horizAxis_ == axis) return;
  horizAxis_ = axis;
  ResolveAxes();
  Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis axis) {
  if (vertAxis_ == axis) return;
  vertAxis_ = axis;
  ResolveAxes();
  Repaint();
}

void TChartSeries::SetChartAxes(const TChartStandardAxes& axes) {
  chartAxes_ = axes;
  ResolveAxes();
}

void TChartSeries::ResolveAxes() {
  // Without a chart there are no axes, and PointX and PointY then return 0.
  if (parentChart_ == nullptr) {
    resolvedHorizAxis_ = resolvedVertAxis_ = nullptr;
    return;
  }
  switch (horizAxis_) {
    case THorizAxis::aTopAxis:
      resolvedHorizAxis_ = chartAxes_.top;
      break;
    case THorizAxis::aCustomHorizAxis:
      resolvedHorizAxis_ = nullptr;  // no custom axis is ever given
      break;
    default:
      resolvedHorizAxis_ = chartAxes_.bottom;
      break;
  }
  switch (vertAxis_) {
    case TVertAxis::aRightAxis:
      resolvedVertAxis_ = chartAxes_.right;
      break;
    case TVertAxis::aCustomVertAxis:
      resolvedVertAxis_ = nullptr;
      break;
    default:
      resolvedVertAxis_ = chartAxes_.left;
      break;
  }
}

bool TChartSeries::AssociatedToAxis(const TChartAxis& axis) const {
  if (axis.Horizontal()) {
    // An aBoth setting matches any axis of that orientation, whichever axis it resolved to.
    return horizAxis_ == THorizAxis::aBothHorizAxis || &axis == resolvedHorizAxis_;
  }
  return vertAxis_ == TVertAxis::aBothVertAxis || &axis == resolvedVertAxis_;
}

void TChartSeries::SetParentChart(TCustomChartPanel* chart) {
  if (parentChart_ == chart) return;
  if (parentChart_ != nullptr) {
    TCustomChartPanel* old = parentChart_;
    parentChart_ = nullptr;
    RemoveFreeNotification(*old);
    old->RemoveSeries(*this);
    // Only the old chart is repainted here; the new chart is told through AddSeries and the
    // data-source check.
    old->Repaint();
  }
  parentChart_ = chart;
  ResolveAxes();
  if (chart == nullptr) return;
  // The chart may be destroyed before us (both belong to the form); we must then forget it.
  FreeNotification(*chart);
  chart->AddSeries(*this);
  // During loading the check is left to Loaded, which runs it once every property is set.
  if (!Loading()) CheckDataSource();
}

// --- data binding ---

void TChartSeries::SetDataSource(TComponent* source) {
  if (dataSource_ == source) return;
  if (dataSource_ != nullptr) RemoveFreeNotification(*dataSource_);
  dataSource_ = source;
  if (source != nullptr) FreeNotification(*source);
  if (!Loading()) CheckDataSource();
}

void TChartSeries::SetXLabelsSource(std::string field) {
  if (xLabelsSource_ == field) return;
  xLabelsSource_ = std::move(field);
  CheckDataSource();
}

void TChartSeries::SetColorSource(std::string field) {
  if (colorSource_ == field) return;
  colorSource_ = std::move(field);
  CheckDataSource();
}

void TChartSeries::CheckDataSource() {
  // While loading, the form has not yet set everything the binding needs; Loaded checks then.
  if (parentChart_ == nullptr || Loading()) return;
  parentChart_->CheckDatasource(*this);
}

void TChartSeries::Loaded() {
  TCustomChartSeries::Loaded();
  CheckDataSource();
}

void TChartSeries::Notification(TComponent& component, TOperation operation) {
  TCustomChartSeries::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (&component == dataSource_) dataSource_ = nullptr;
  // Losing the chart also drops its axes, so no resolved axis points into the destroyed chart.
  if (parentChart_ != nullptr && &component == static_cast<TComponent*>(parentChart_)) {
    parentChart_ = nullptr;
    chartAxes_ = {};
    ResolveAxes();
  }
}

// --- adding and removing points ---

int TChartSeries::AddPoint(double x, double y, const std::string& label, TColor color) {
  // The pending values are set before OnBeforeAdd runs, and StorePoint reads the pending values of
  // the third and later lists.
  XValues().SetPendingValue(x);
  YValues().SetPendingValue(y);
  // A rejected point returns -1 and stores nothing.
  if (OnBeforeAdd && !OnBeforeAdd(*this)) return -1;
  // The points waiting for their places come first; placing them may create the colour list.
  Place();

  // The add of every record of a refill: X in order, no third list, no label, no colour. Only
  // the two values need storing; the general path below would find the same index and do
  // nothing else with it.
  TChartValueList& xs = XValues();
  // The fast path needs all six conditions; if any one fails, for example when the series already
  // has labels, InsertPoint pads the colour and label lists at the index instead.
  if (valueLists_.size() == 2 && colors_ == nullptr && color == clDefault && label.empty() &&
      labels_.empty() && xs.TakesAtEnd(x)) {
    const int index = xs.ValueCount();
    xs.Append(x);
    YValues().Append(y);
    NotifyNewValue(index);
    return index;
  }
  return InsertPoint(x, y, label, color);
}

// Kept out of AddPoint: the append path that every record of a refill takes stays small.
int TChartSeries::InsertPoint(double x, double y, const std::string& label, TColor color) {
  // StorePoint puts X in its ordered place, and every other list, the colour and the label go in
  // at that same index.
  const int index = StorePoint(x, y, label, color);
  NotifyNewValue(index);
  return index;
}

int TChartSeries::StorePoint(double x, double y, const std::string& label, TColor color) {
  const int index = XValues().AddOrdered(x);
  YValues().InsertAt(index, y);
  for (size_t k = 2; k < valueLists_.size(); ++k) {
    valueLists_[k]->InsertAt(index, valueLists_[k]->PendingValue());
  }

  if (colors_ != nullptr) {
    // The list may be shorter than the point count only if a failed add left it so.
    if (static_cast<int>(colors_->size()) < index) colors_->resize(index, clDefault);
    colors_->insert(colors_->begin() + index, color);
  } else if (color != clDefault) {
    // The X list already holds the new point at this moment, so PointCount includes it; 4 points
    // before the add give 5 default colours, and then the one at index gets the given colour.
    colors_ = std::make_unique<std::vector<TColor>>(PointCount(), clDefault);
    (*colors_)[index] = color;
  }

  if (!label.empty()) {
    if (static_cast<int>(labels_.size()) < index) labels_.resize(index);
    labels_.insert(labels_.begin() + index, label);
  } else if (!labels_.empty() && index <= static_cast<int>(labels_.size())) {
    labels_.insert(labels_.begin() + index, std::string());
  }
  return index;
}

void TChartSeries::AddPointUnplaced(double x, double y, TColor color) {
  // Handlers, extra lists and labels all need the point stored at once, so in those cases the add
  // falls back to AddPoint.
  if (OnBeforeAdd || OnAfterAdd || valueLists_.size() != 2 || !labels_.empty()) {
    AddPoint(x, y, {}, color);
    return;
  }
  TChartValueList& xs = XValues();
  TChartValueList& ys = YValues();
  xs.SetPendingValue(x);
  ys.SetPendingValue(y);
  // Only the first buffered point may take the direct append; once points wait, a later point must
  // queue behind them to keep the same order.
  if (unplaced_.Empty()) {
    // In order and plain: its place is the end, as cheap to take now as later.
    if (colors_ == nullptr && color == clDefault && xs.TakesAtEnd(x)) {
      xs.Append(x);
      ys.Append(y);
      NotifyNewValue(xs.ValueCount() - 1);
      return;
    }
    // Each list is marked unplaced while the buffer holds points; PlacePoints and DropUnplaced
    // clear the mark.
    xs.SetUnplaced(true);
    ys.SetUnplaced(true);
  }
  unplaced_.Append(x, y, color);
  // This count feeds ChangeStamp, since buffered points touch no list's change count.
  ++unplacedAdds_;
  // Nobody listens for the index (OnAfterAdd is unassigned); only the repaint request is owed.
  NotifyNewValue(-1);
}

std::uint64_t TChartSeries::ChangeStamp() const {
  std::uint64_t changes = unplacedAdds_;
  for (const auto& list : valueLists_) changes += list->ChangeCount();
  return changes;
}

void TChartSeries::PlacePoints() const {
  auto& self = const_cast<TChartSeries&>(*this);
  // The buffer is taken before anything else, so a StorePoint below cannot see buffered points
  // that are still pending.
  const TSeriesPoints points = std::exchange(self.unplaced_, {});
  for (auto& list : self.valueLists_) list->SetUnplaced(false);
  TChartValueList& xs = XValues();
  TChartValueList& ys = YValues();
  const int count = xs.ValueCount() + points.Count();
  const int capacity = xs.CapacityFor(count);
  // MergeBehind either returns whole merged arrays at the given capacity or returns nothing; in
  // the second case the points go in one at a time through StorePoint.
  if (auto merged =
          points.MergeBehind(xs.Order(), xs.Values(), ys.Values(), colors_.get(), capacity)) {
    xs.TakePlaced(std::move(merged->x), count, capacity);
    ys.TakePlaced(std::move(merged->y), count, capacity);
    // An empty merged colour list leaves colors_ as it was.
    if (!merged->colors.empty()) {
      self.colors_ = std::make_unique<std::vector<TColor>>(std::move(merged->colors));
    }
    return;
  }
  for (int k = 0; k < points.Count(); ++k) {
    // StorePoint is used here and not AddPoint, so no handler or repaint runs: the repaint was
    // already requested when each point was buffered.
    self.StorePoint(points.X(k), points.Y(k), std::string(), points.Color(k));
  }
}

void TChartSeries::DropUnplaced() {
  for (auto& list : valueLists_) list->SetUnplaced(false);
  unplaced_ = {};
}

int TChartSeries::AddAtNextX(double y, const std::string& label, TColor color) {
  // The next X is the current point count: with 3 points, the new one gets X = 3.
  return AddPoint(PointCount(), y, label, color);
}

int TChartSeries::AddNull(const std::string& label) {
  return AddAtNextX(0.0, label, clNone);
}

int TChartSeries::AddNullXY(double x, const std::string& label) {
  return AddPoint(x, 0.0, label, clNone);
}

void TChartSeries::NotifyNewValue(int index) {
  if (OnAfterAdd) OnAfterAdd(*this, index);
  if (!Active()) return;
  // While any hold is open, one owed flag stands in for every repaint requested during the hold.
  if (repaintHolds_ > 0) {
    repaintOwed_ = true;
    return;
  }
  Repaint();
}

void TChartSeries::ReleaseRepaints() {
  // Only the release that brings the holds to zero can repaint. With two holds open, the first
  // release leaves one and returns; a release with no hold open does nothing.
  if (repaintHolds_ == 0 || --repaintHolds_ > 0) return;
  if (!repaintOwed_) return;
  repaintOwed_ = false;
  if (Active()) Repaint();
}

void TChartSeries::ClearLists() {
  DropUnplaced();
  for (auto& list : valueLists_) list->RemoveAll();
  colors_.reset();
  labels_.clear();
  // Shrinking first gives back the memory of a large label list, and the reserve restores the
  // constructor's 1000.
  labels_.shrink_to_fit();
  labels_.reserve(1000);
}

void TChartSeries::ClearPoints() {
  ClearLists();
  if (OnClearValues) OnClearValues(*this);
  // No repaint is asked of a chart that is being destroyed.
  if (Active() && parentChart_ != nullptr && !parentChart_->Destroying()) Repaint();
}

void TChartSeries::DeletePoint(int index) {
  if (index < 0 || index >= PointCount()) {
    // The message shows the valid range; on an empty series it reads "0 to -1".
    throw ChartException(
        Format("Series Delete: ValueIndex %d out of bounds (0 to %d).", {index, PointCount() - 1}));
  }
  for (auto& list : valueLists_) list->RemoveAt(index);
  if (colors_ != nullptr && index < static_cast<int>(colors_->size())) {
    colors_->erase(colors_->begin() + index);
  }
  if (index < static_cast<int>(labels_.size())) labels_.erase(labels_.begin() + index);
  if (Active()) Repaint();
}

void TChartSeries::ApplyMandatoryOrder() {
  TChartValueList& mandatory = MandatoryValueList();
  if (mandatory.Order() == TChartListOrder::loNone) return;
  const int n = PointCount();
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  const bool ascending = mandatory.Order() == TChartListOrder::loAscending;
  // The sort is stable, so points with equal keys keep their relative order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? mandatory.Value(a) < mandatory.Value(b)
                     : mandatory.Value(a) > mandatory.Value(b);
  });
  // Moves whole points: every list, the colour and the label of a point travel together.
  std::vector<double> column(static_cast<size_t>(n));
  for (auto& list : valueLists_) {
    for (int i = 0; i < n; ++i) column[i] = list->Value(order[i]);
    for (int i = 0; i < n; ++i) list->SetValue(i, column[i]);
  }
  if (colors_ != nullptr) {
    // The colours and labels are padded to n before they are permuted, because order[i] can reach
    // any point.
    colors_->resize(n, clDefault);
    std::vector<TColor> sorted(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) sorted[i] = (*colors_)[order[i]];
    *colors_ = std::move(sorted);
  }
  if (!labels_.empty()) {
    labels_.resize(n);
    std::vector<std::string> sorted(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) sorted[i] = std::move(labels_[order[i]]);
    labels_ = std::move(sorted);
  }
  TChartValueList& other = NotMandatoryValueList();
  // After the sort, the other list is overwritten with each point's index 0 … n-1, and its earlier
  // values are lost.
  for (int i = 0; i < n; ++i) other.SetValue(i, i);
  Repaint();
}

// --- painting ---

int TChartSeries::PointX(int index) const {
  return resolvedHorizAxis_ != nullptr ? resolvedHorizAxis_->PosOfValue(XValue(index)) : 0;
}

int TChartSeries::PointY(int index) const {
  return resolvedVertAxis_ != nullptr ? resolvedVertAxis_->PosOfValue(YValue(index)) : 0;
}

void TChartSeries::ComputeVisibleRange() {
  firstVisible_ = -1;
  lastVisible_ = -1;
  const int n = PointCount();
  // With no points, first and last stay -1, and DrawAllValues then draws nothing.
  if (n == 0) return;
  const TChartValueList& x = XValues();
  if (x.Order() == TChartListOrder::loNone || resolvedHorizAxis_ == nullptr ||
      parentChart_ == nullptr) {
    firstVisible_ = 0;
    lastVisible_ = n - 1;
    return;
  }
  const TChartAxis& axis = *resolvedHorizAxis_;
  const auto& rect = parentChart_->ChartRect();
  // On an inverted axis the right edge holds the smallest value.
  const double low = axis.ValueOfPos(axis.Inverted() ? rect.Right : rect.Left);
  // Read straight from the storage: a zoom near the end of a long list scans most of it.
  const std::span<const double> xs = x.Values();
  int first = 0;
  while (first < n && xs[first] < low) ++first;
  // If every point lies below the left edge, both indexes stay -1.
  if (first == n) return;
  firstVisible_ = first;

  const double high = axis.ValueOfPos(axis.Inverted() ? rect.Left : rect.Right);
  if (xs[n - 1] <= high) {
    lastVisible_ = n - 1;
    return;
  }
  int last = first;
  while (last < n && xs[last] < high) ++last;
  // The last value is above high, so the scan stops inside the list.
  if (!DrawBetweenPoints() && xs[last] > high) --last;
  lastVisible_ = last;
}

void TChartSeries::DrawAllValues() {
  if (lastVisible_ < firstVisible_ || firstVisible_ < 0) return;
  for (int i = firstVisible_; i <= lastVisible_; ++i) DrawValue(i);
}

// The base series draws nothing and is hit by no click; the drawing and hit-testing belong to the
// series that override these methods.
void TChartSeries::DrawValue(int) {}

void TChartSeries::CalcHorizMargins(int& left, int& right) const {
  left = right = 0;
}

void TChartSeries::CalcVertMargins(int& top, int& bottom) const {
  top = bottom = 0;
}

void TChartSeries::DoBeforeDrawValues() {
  if (BeforeDrawValues) BeforeDrawValues(*this);
}

void TChartSeries::DoAfterDrawValues() {
  if (AfterDrawValues) AfterDrawValues(*this);
}

int TChartSeries::Clicked(int, int) const {
  return -1;
}

}  // namespace plotvik
