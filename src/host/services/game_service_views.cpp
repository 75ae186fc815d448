/*
 * Builds the sheets for choosing a name, for the leaderboards and for the achievements, and leaves
 * presenting them to the caller. Each takes its data by value and keeps it in the sheet's
 * callbacks, so the lists draw from what they were given and do not ask the game service again.
 * Two functions draw the rows, each laying out one plate from the bounds it gets. A chosen name
 * goes back through the NameAnswer callback.
 */
#include "host/services/game_service_views.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "host/host.hpp"

namespace host {
namespace {

constexpr std::size_t kLongestName = 15;  // characters

// Points.
constexpr float kListWidth = 800;
constexpr float kRowHeight = 62;
constexpr float kRowRadius = 10;
constexpr float kTabHeight = 48;
constexpr float kTabGap = 10;
/// What a list leaves of the screen's height for the title and the buttons.
constexpr float kAroundAList = 260;

float GetListHeight() {
    return Host::Instance->GetScreenSize().y - kAroundAList;
}

// The columns are fixed at both ends and the name takes what lies between: it starts at 120 and
// ends 220 before the right edge, ten points short of the score. Long names and scores shrink to
// fit.
void DrawBoardRow(Canvas& canvas, const Box& bounds, int place, const BoardRow& row) {
    const Box plate = bounds.Inset(3);
    const Color ink = row.isLocal ? Color::White : palette::kInk;
    canvas.Fill(plate, row.isLocal ? palette::kBlue : palette::kCloud, kRowRadius);
    canvas.DrawText(std::to_string(place), {.color = ink, .align = TextAlign::Centre},
                    {plate.x, plate.y, 56, plate.height});
    canvas.DrawImage(row.portrait, {plate.x + 56, plate.y + 5, plate.height - 10, plate.height - 10},
                     kRowRadius);
    canvas.DrawText(row.name, {.color = ink, .shrinkToFit = true},
                    {plate.x + 120, plate.y, plate.width - 340, plate.height});
    canvas.DrawText(GroupThousands(row.score), {.color = ink, .align = TextAlign::Right, .shrinkToFit = true},
                    {plate.GetRight() - 210, plate.y, 190, plate.height});
}

void DrawAchievementRow(Canvas& canvas, const Box& bounds, const AchievementRow& row) {
    const Box plate = bounds.Inset(3);
    const Vector2 medal(plate.x + 34, plate.GetCentre().y);
    canvas.Fill(plate, palette::kCloud, kRowRadius);
    if (row.earned) {
        canvas.Fill(Box::Around(medal, {40, 40}), palette::kGreen, 20);
        canvas.Stroke({medal + Vector2(-10, 0), medal + Vector2(-3, 8), medal + Vector2(10, -8)},
                      Color::White, 5);
    } else {
        canvas.Outline(Box::Around(medal, {36, 36}), palette::kMist, 4, 18);
    }
    const float width = plate.width - 84;
    canvas.DrawText(row.title,
                    {.size = 21, .color = row.earned ? palette::kPlum : palette::kInk, .shrinkToFit = true},
                    {plate.x + 70, plate.y + 5, width, 26});
    canvas.DrawText(row.detail, {.size = 15, .color = palette::kInk * 0.8f, .shrinkToFit = true},
                    {plate.x + 70, plate.y + 31, width, 20});
}

void AddCloseButton(Sheet& sheet) {
    sheet.AddChoices({{Host::Localize("Close"_text), palette::kGreen}}, 0);
}

}  // namespace

std::shared_ptr<Sheet> CreateNamePrompt(std::string title, std::string explanation, std::string confirmation,
                                        NameAnswer answer) {
    auto sheet = std::make_shared<Sheet>(std::move(title));
    sheet->AddText(std::move(explanation), {.size = 20, .align = TextAlign::Centre});
    const std::string suggestion = Host::Localize("Driver"_text);
    auto& field = sheet->Add<TextField>(sheet->Reserve(Sheet::kButtonHeight), suggestion, kLongestName);
    // Blanks around the name are cut off, so "  Ann " answers "Ann", and blanks alone answer the
    // suggestion.
    const auto confirm = [&field, suggestion, answer] {
        const std::string name(Trim(field.GetText()));
        answer(name.empty() ? suggestion : name);
    };
    sheet->AddChoices({{Host::Localize("Cancel"_text), palette::kBlue, [answer] { answer(std::nullopt); }},
                       {std::move(confirmation), palette::kGreen, confirm}},
                      0);
    // Submitting from the field goes round the buttons, so it closes the sheet itself, before the
    // answer, which may lead to another sheet. The pointer is raw because a shared one, held by
    // the sheet's own field, would keep the sheet alive.
    field.SetSubmitAction([prompt = sheet.get(), confirm] {
        prompt->Dismiss();
        confirm();
    });
    sheet->SetFocus(field);
    return sheet;
}

std::shared_ptr<Sheet> CreateSignInView(NameAnswer answer) {
    return CreateNamePrompt(
        Host::Localize("Join the leaderboards"_text),
        Host::Localize("Choose a name for your scores and achievements. They stay on this computer."_text),
        Host::Localize("Sign in"_text), std::move(answer));
}

std::shared_ptr<Sheet> CreateLeaderboardView(std::vector<BoardTable> tables) {
    auto sheet = std::make_shared<Sheet>(Host::Localize("Leaderboards"_text), kListWidth);
    const Box tabRow = sheet->Reserve(kTabHeight);
    // The first table sets the height for all, so the tables should have equally many rows. Six
    // rows ask for 372 points; ten ask for 620 and, on a screen 768 high, get 508 - 48 - 20 = 440.
    const float rowsHeight = tables.empty() ? 0 : static_cast<float>(tables.front().rows.size()) * kRowHeight;
    const Box listArea = sheet->Reserve(std::min(rowsHeight, GetListHeight() - kTabHeight - 20));

    struct Page {
        Button* tab;
        View* list;
    };
    // Shared because each button copies show before the later pages exist, and every copy has to
    // see the finished list. Page only points at views that were added to the sheet.
    const auto pages = std::make_shared<std::vector<Page>>();
    const auto show = [pages](std::size_t chosen) {
        for (std::size_t index = 0; index < pages->size(); ++index) {
            (*pages)[index].tab->SetColor(index == chosen ? palette::kBlue : palette::kMist);
            (*pages)[index].list->SetVisible(index == chosen);
        }
    };
    // Adding a gap to the width makes the last button end at the row's edge: 770 points and three
    // tabs give steps of 260 and buttons of 250, the last from 520 to 770. The maximum keeps an
    // empty set from dividing by zero.
    const float step = (tabRow.width + kTabGap) / static_cast<float>(std::max<std::size_t>(tables.size(), 1));
    for (BoardTable& table : tables) {
        const std::size_t index = pages->size();
        auto& tab = sheet->Add<Button>(
            Box{tabRow.x + step * static_cast<float>(index), tabRow.y, step - kTabGap, kTabHeight},
            table.title, palette::kMist, [show, index] { show(index); });
        const int count = static_cast<int>(table.rows.size());
        auto& list =
            sheet->Add<ListView>(listArea, count, kRowHeight,
                                 [rows = std::move(table.rows)](Canvas& canvas, const Box& bounds, int row) {
                                     DrawBoardRow(canvas, bounds, row + 1, rows[row]);
                                 });
        pages->push_back({&tab, &list});
    }
    // The lists share one area, so one has to be chosen and the others hidden from the start.
    // Without tables this does nothing.
    show(0);
    AddCloseButton(*sheet);
    return sheet;
}

std::shared_ptr<Sheet> CreateAchievementView(std::vector<AchievementRow> rows) {
    // Both figures are taken before the rows move into the list. With 3 of 20 earned, the English
    // title ends in "3 / 20".
    const int count = static_cast<int>(rows.size());
    const auto earned = std::ranges::count_if(rows, &AchievementRow::earned);
    auto sheet = std::make_shared<Sheet>(
        fmt::format("{}   {} / {}", Host::Localize("Achievements"_text), earned, count), kListWidth);
    sheet->Add<ListView>(sheet->Reserve(GetListHeight()), count, kRowHeight,
                         [rows = std::move(rows)](Canvas& canvas, const Box& bounds, int row) {
                             DrawAchievementRow(canvas, bounds, rows[row]);
                         });
    AddCloseButton(*sheet);
    return sheet;
}

}  // namespace host
