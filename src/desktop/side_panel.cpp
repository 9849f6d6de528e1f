// The side panel: the search box over either the ranked capabilities of
// the search or, with nothing searched, the catalogue browser of this
// model.
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/kit.h"
#include "desktop/names.h"
#include "desktop/page_ui.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::size_t kHitLimit = 60;
constexpr float kBrowserTextSize = 13.5f;

void search_hit_meta_ui(const CapRow& row, const Palette& palette) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 2.0f));
  label(row.name, kProportionalFamily, kBodySize, palette.text);
  small_label(row.model_name + " · " + row.topic, palette.muted);
  ImGui::PopStyleVar();
}

// The hit rows; the clicked one, if any. `reveal`: the highlight moved or
// the list changed in this frame.
std::optional<CapabilityRef> hit_rows_ui(const App& app, const std::vector<CapRow>& rows, bool reveal,
                                         const Palette& palette) {
  std::optional<CapabilityRef> clicked;
  const std::uint32_t highlight = straight_colour(highlight_fill(palette, app.dark));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CapRow& row = rows[i];
    ImGui::PushID(static_cast<int>(i));
    const bool highlighted = i == app.search_highlight;
    framed({highlighted ? highlight : 0u, 0u, 8.0f, 8.0f, 5.0f, 5.0f, 6.0f}, [&] { search_hit_meta_ui(row, palette); });
    if (item_clicked()) clicked = CapabilityRef{row.model_id, row.key};
    note_item("hit " + row.key);
    // The highlight stays in view while the arrows move it; in other frames
    // the list scrolls freely.
    if (highlighted && reveal && rows.size() > 1)
      ImGui::ScrollToRect(ImGui::GetCurrentWindow(), ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
                          ImGuiScrollFlags_KeepVisibleEdgeY);
    ImGui::PopID();
  }
  return clicked;
}

// The rows of one topic; the clicked capability, if any. A selected row
// keeps the text colour: the accent on the selection's accent tint would
// not read.
std::optional<CapabilityRef> topic_capability_rows_ui(const IndexModel& model, const IndexTopic& topic,
                                                      const std::optional<CapabilityRef>& current, bool revealing) {
  std::optional<CapabilityRef> clicked;
  ScopedFont font(kProportionalFamily, kBrowserTextSize);
  ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.0f, 0.5f));
  for (const auto& cap : topic.caps) {
    const bool selected = current && current->first == model.id && current->second == cap[0];
    ImGui::PushID(cap[0].c_str());
    // A name wider than the panel ends in "…" and shows whole when hovered;
    // the row keeps one identity whatever its width.
    const std::string shown =
        fitted_text(cap[1], kProportionalFamily, kBrowserTextSize, ImGui::GetContentRegionAvail().x);
    if (ImGui::Selectable((shown + "###row").c_str(), selected, 0, ImVec2(0.0f, kInteractiveHeight)))
      clicked = CapabilityRef{model.id, cap[0]};
    if (shown != cap[1]) hover_text(cap[1]);
    ImGui::PopID();
    note_item("row " + cap[0]);
    if (selected && revealing) ImGui::SetScrollHereY(0.5f);
  }
  ImGui::PopStyleVar();
  return clicked;
}

bool topic_lists(const IndexTopic& topic, std::string_view key) {
  return std::any_of(topic.caps.begin(), topic.caps.end(), [&](const auto& cap) { return cap[0] == key; });
}

void catalogue_browser_ui(App& app, const Palette& palette) {
  const std::optional<CapabilityRef> reveal = std::exchange(app.browser_reveal, std::nullopt);
  std::optional<CapabilityRef> current;
  if (const CapPage* page = app.cap_page()) current = CapabilityRef{page->model_entry->id, page->key};
  const IndexModel* model = find_catalogue_model(kModelId);
  if (model == nullptr) return;

  std::optional<CapabilityRef> clicked;
  bool overview = false;
  std::size_t capabilities = 0;
  for (const IndexTopic& topic : model->topics) capabilities += topic.caps.size();
  if (link("Overview · " + std::to_string(capabilities) + " capabilities", palette.accent)) overview = true;
  note_item("overview");

  ImGui::PushID(model->id.c_str());
  for (const IndexTopic& topic : model->topics) {
    if (reveal && reveal->first == model->id && topic_lists(topic, reveal->second)) ImGui::SetNextItemOpen(true);
    bool open = false;
    {
      ScopedFont font(kProportionalFamily, kBrowserTextSize);
      ImGui::PushStyleColor(ImGuiCol_Text, palette.muted);
      open = ImGui::TreeNodeEx(topic.name.c_str(), ImGuiTreeNodeFlags_NoTreePushOnOpen |
                                                       ImGuiTreeNodeFlags_SpanAvailWidth |
                                                       ImGuiTreeNodeFlags_FramePadding);
      ImGui::PopStyleColor();
    }
    note_item("topic " + topic.name);
    if (!open) continue;
    ImGui::PushID(topic.name.c_str());
    const float indent = ImGui::GetStyle().IndentSpacing;
    const ImVec2 top = ImGui::GetCursorScreenPos();
    ImGui::Indent(indent);
    if (auto row = topic_capability_rows_ui(*model, topic, current, reveal.has_value())) clicked = row;
    ImGui::Unindent(indent);
    // The line at the left of the indented rows.
    const float x = std::round(top.x + indent * 0.5f) + 0.5f;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(x, top.y), ImVec2(x, ImGui::GetItemRectMax().y), palette.border);
    ImGui::PopID();
  }
  ImGui::PopID();

  if (clicked) {
    open_capability(app, clicked->first, clicked->second, true);
    // The row is in view already: the browser must not move under the click.
    app.browser_reveal.reset();
  }
  if (overview) {
    app.page = ModelPage{model->id};
    app.scroll_to_top = true;
  }
}

void search_results_ui(App& app, const std::vector<CapRow>& rows, bool reveal, const Palette& palette) {
  if (strip_white_space(app.search_text).empty()) {
    catalogue_browser_ui(app, palette);
    return;
  }
  if (rows.empty()) {
    label("Nothing matches. Try fewer or shorter words.", kProportionalFamily, kBodySize, palette.muted);
    note_item("nothing matches");
    return;
  }
  if (auto clicked = hit_rows_ui(app, rows, reveal, palette))
    open_capability(app, clicked->first, clicked->second, true);
}

}  // namespace

Rgba highlight_fill(const Palette& palette, bool dark) {
  return premultiplied_tint(palette.accent, dark ? 0.22f : 0.10f);
}

void search_box_ui(App& app, const Palette& palette) {
  const ImGuiID box = ImGui::GetID("##search");
  const bool focused_before = ImGui::GetActiveID() == box;
  if (app.focus_search) {
    ImGui::SetKeyboardFocusHere();
    app.focus_search = false;
  }
  ImGui::SetNextItemWidth(-FLT_MIN);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(8.0f, std::max(5.0f, (kInteractiveHeight - ImGui::GetFontSize()) * 0.5f)));
  bool changed = false;
  {
    FieldText text("##search");
    changed = ImGui::InputTextWithHint("##search", "Search this model  (Ctrl+K)", &app.search_text);
  }
  ImGui::PopStyleVar();
  field_state_ui();
  note_item("search box");
  const bool focused = focused_before || ImGui::IsItemActive();
  const bool gave_up = ImGui::IsItemDeactivated();
  // Escape empties the box, whatever the toolkit restored on leaving it; the
  // highlight stays until the next typed character.
  const bool escape = focused && named_key_pressed(ImGuiKey_Escape);
  if (changed && !escape) app.search_highlight = 0;

  const std::vector<CapRow> rows = search_capabilities(app.search_text, kHitLimit);
  const std::size_t highlight = app.search_highlight;
  if (focused) {
    if (named_key_pressed(ImGuiKey_DownArrow) && app.search_highlight + 1 < rows.size()) ++app.search_highlight;
    if (named_key_pressed(ImGuiKey_UpArrow) && app.search_highlight > 0) --app.search_highlight;
    if (escape) app.search_text.clear();
  }
  if (gave_up && !escape && enter_pressed() && app.search_highlight < rows.size()) {
    const CapRow& row = rows[app.search_highlight];
    open_capability(app, row.model_id, row.key, true);
  }

  vspace(6.0f);
  ImGui::BeginChild("search-scroll", ImVec2(0.0f, 0.0f), false);
  search_results_ui(app, rows, changed || app.search_highlight != highlight, palette);
  ImGui::EndChild();
  note_item("search results");
}

}  // namespace tarnek
