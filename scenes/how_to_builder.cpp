/*
 * Lays out three pages inside one pop-up root and hands their objects to the components that run
 * them. buildHowToPopUp makes the root with its HowToPages, then makes each step's page through
 * stepPage and fills it with that step's picture. The ball and tile helpers draw both the solved
 * groups and the small board, whose objects go to a DragDemoPlayer. The arrows call HowToPages,
 * while Back and Close call PopUps. Positions are relative to the parent object, and the offsets
 * from kPopUpOrder fix what covers what.
 */
#include "scenes/how_to_builder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/keyboard.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/drag_demo.h"
#include "game/game_modes.h"
#include "game/round_tools.h"
#include "menu/drag_demo_player.h"
#include "menu/how_to_pages.h"
#include "menu/pop_ups.h"
#include "scenes/layout.h"
#include "scenes/menu_popups.h"
#include "scenes/mode_content.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"

namespace quartet::scenes::menu_ui {
namespace {

using engine::Vec2;

// --- layout, canvas units, from the pop-up's centre. The menu behind is
// hidden while it is open, so it takes nearly the whole picture. ---
constexpr Vec2 kSize{1000.0f, 1800.0f};
constexpr float kStepTitleY = 650.0f;
constexpr Vec2 kStepTitleSize{900.0f, 100.0f};
constexpr float kStepTitleFont = 72.0f;
constexpr float kFirstLineY = 550.0f;
constexpr float kLinePitch = 64.0f;
constexpr Vec2 kLineSize{920.0f, 64.0f};
constexpr float kLineFont = 48.0f;
constexpr float kPictureY = 120.0f;  // the middle of each step's picture

// The arrows and the step's dots and line between them.
constexpr float kPagingY = -420.0f;
constexpr float kArrowX = 350.0f;
constexpr Vec2 kArrowSize{layout::ui::kTouchSize, layout::ui::kTouchSize};
constexpr float kArrowFont = 90.0f;
constexpr float kDotsY = kPagingY + 36.0f;
constexpr float kDotPitch = 60.0f;
constexpr float kDotLit = 40.0f;
constexpr float kDotDim = 28.0f;
constexpr float kCounterY = kPagingY - 48.0f;
constexpr Vec2 kCounterSize{400.0f, 56.0f};
constexpr float kCounterFont = 40.0f;

// Back and Close, side by side.
constexpr float kCloseY = -680.0f;
constexpr Vec2 kCloseSize{400.0f, layout::ui::kTouchSize};
// Each button's distance from the middle, not the distance between the two: buttons 400 wide at
// -215 and 215 leave a gap of 30.
constexpr float kClosePitch = 215.0f;
constexpr float kCloseFont = 52.0f;

// Step 1: a solved group of each mode, two by two, each over its name and rule.
constexpr float kMiniPitch = 110.0f;
constexpr float kMiniTile = 100.0f;
constexpr float kMiniBall = 80.0f;
constexpr float kMiniX = 225.0f;
constexpr float kMiniTopY = 335.0f;
// The rows centre at 335 and -25. The first row's rule line reaches down to 335 - 190 - 24 = 121
// and the second row's tiles begin at -25 + 55 + 50 = 80, which leaves 41 between them.
constexpr float kMiniRowPitch = 360.0f;
constexpr float kMiniNameBelow = 145.0f;
constexpr float kMiniRuleBelow = 190.0f;
constexpr Vec2 kMiniTextSize{440.0f, 48.0f};
constexpr float kMiniNameFont = 40.0f;
constexpr float kMiniRuleFont = 36.0f;

// Step 2: the corner of a board, as the round draws it, a little smaller.
constexpr float kBoardPitch = 200.0f;
constexpr float kBoardScale = kBoardPitch / layout::kPitch;
constexpr float kRouteDot = 60.0f;
constexpr float kRouteDotApart = 64.0f;  // two routes through one cell stand side by side
constexpr float kTargetRing = 178.0f;
constexpr float kTargetRingWidth = 8.0f;

// Step 3: the clock over the round's tools, then par.
constexpr Vec2 kClockAt{0.0f, kPictureY + 220.0f};
constexpr Vec2 kClockSize{460.0f, 190.0f};
constexpr float kClockFont = 96.0f;
constexpr float kToolY = kPictureY - 20.0f;
constexpr float kToolPitch = 300.0f;
constexpr Vec2 kToolSize{200.0f, 200.0f};
constexpr float kToolGlyphFont = 92.0f;
constexpr float kToolWordFont = 44.0f;
constexpr float kToolCaptionBelow = 145.0f;
constexpr Vec2 kToolCaptionSize{290.0f, 56.0f};
constexpr float kToolCaptionFont = 40.0f;
constexpr float kParY = kPictureY - 290.0f;
constexpr Vec2 kParSize{900.0f, 56.0f};
constexpr float kParFont = 40.0f;

constexpr int kTextOrder = kPopUpOrder + 1;
constexpr int kCellOrder = kPopUpOrder + 1;
// Marks lie over the cells and under the balls, so a ball covers the dots it passes.
constexpr int kMarkOrder = kPopUpOrder + 2;
constexpr int kBallOrder = kPopUpOrder + 3;  // a held ball one above
constexpr int kControlOrder = kPopUpOrder + 2;

// --- the player's words ---
struct StepWords {
    const char* title;
    const char* lines[2];
};
// stepPage reads this by its zero-based index, so the order here must match the pictures built in
// buildHowToPopUp. A larger HowToPages::kSteps would still compile and leave null words for the
// added steps.
constexpr StepWords kSteps[HowToPages::kSteps] = {
    {"The goal", {"Four groups of four cells.", "Fill each by its mode's rule."}},
    {"The move", {"Drag a ball along free cells.", "Balls block; park in the cross."}},
    {"The clock", {"Solve the board in time.", "Undo, hint or restart as you go."}},
};
// Each mode's rule in a few words, under its name (the table's order).
constexpr const char* kShortRules[] = {"One colour", "Its cells' colour", "Colour on colour", "Numbers in place"};
// The array takes its length from its initialisers, and buildGoalPicture indexes it with the mode
// loop's counter. A new mode without words here stops the build instead of reading past the end.
static_assert(std::size(kShortRules) == kModeCount, "a few words for every mode");
constexpr const char* kClockText = "01:30";
constexpr const char* kUndoGlyph = "\u21B6";
constexpr const char* kHintGlyph = "?";
constexpr const char* kRestartWord = "Restart";
constexpr const char* kUndoCaption = "Undo a move";
constexpr const char* kRestartCaption = "Same board";
constexpr const char* kParText = "Par: the fewest moves that solve it";

// Built from the cost RoundTools itself holds, so the caption follows a change there. The cast
// drops any fraction: a cost of 7.5 would read as 7.
std::string hintCaption() {
    return "Hint, \u2212" + std::to_string(static_cast<int>(RoundTools::kHintCost)) + " s";
}

// A ball as the round draws it: shaded, shadowed, with its colour's glyph
// or its number.
engine::ShapeVisual& ball(engine::Scene& scene, const std::string& name, engine::GameObject& parent, Vec2 at,
                          float size, RuleBall what) {
    auto& look = widgets::shape(scene, name, parent, at, size, kBallOrder);
    look.kind = engine::ShapeKind::Circle;
    look.shading = engine::ShapeShading::Sphere;
    look.shadow = true;
    // Colors::Deafult marks a ball that is told by its number: it gets the shared kMathBall fill
    // and shows the number. With any other colour, fill and glyph come from the palette and the
    // number is ignored.
    look.fill = what.color == Colors::Deafult ? palette::kMathBall : palette::ball(what.color);
    look.glyph = what.color == Colors::Deafult ? std::to_string(what.number) : palette::glyph(what.color);
    look.glyphColor = palette::kGlyphOnBall;
    return look;
}

// The size arrives already scaled. The scale applies to the corner radius and the outline width,
// which come in the round's own units, so a caller must pass a size and a scale that belong
// together.
void tile(engine::Scene& scene, const std::string& name, engine::GameObject& parent, Vec2 at, float size,
          const CellLook& look, float scale) {
    auto& drawn = widgets::shape(scene, name, parent, at, size, kCellOrder);
    drawn.kind = engine::ShapeKind::RoundedRect;
    drawn.cornerRadius = layout::kCellCorner * scale;
    drawn.fill = look.fill;
    drawn.outline = look.outline;
    drawn.outlineWidth = look.outlineWidth * scale;
    drawn.glyph = look.glyph;
    drawn.glyphColor = look.glyphColor;
    drawn.shading = engine::ShapeShading::Raised;
}

// The page has the pop-up's size and sits at its centre, so its children can use the layout
// constants above unchanged. The index counts from 0 and the object names from 1: index 1 gives
// "How To Step 2" with lines "2.1" and "2.2".
engine::GameObject& stepPage(engine::Scene& scene, engine::GameObject& root, int index) {
    const std::string n = std::to_string(index + 1);
    engine::GameObject& page = widgets::group(scene, "How To Step " + n, &root, {}, kSize);
    const StepWords& words = kSteps[index];
    widgets::label(scene, "How To Title " + n, &page, {0.0f, kStepTitleY}, kStepTitleSize, words.title, kStepTitleFont,
                   palette::kText, kTextOrder);
    for (int line = 0; line < 2; ++line)
        widgets::label(scene, "How To Line " + n + "." + std::to_string(line + 1), &page,
                       {0.0f, kFirstLineY - line * kLinePitch}, kLineSize, words.lines[line], kLineFont, palette::kText,
                       kTextOrder);
    return page;
}

// The goal: one group of every mode, filled as its rule asks.
void buildGoalPicture(engine::Scene& scene, engine::GameObject& page) {
    for (int m = 0; m < kModeCount; ++m) {
        const GameMode& mode = kGameModes[m];
        const ModeContent content = modeContent(mode.id);
        std::array<Colors, 4> cellColours{};
        for (int p = 0; p < 4; ++p) cellColours[p] = content.cells[0][p].color;
        const GroupView solved = demo::solvedGroup(mode.id, cellColours);
        // Even modes go left and odd ones right, and the integer division m / 2 gives the row:
        // mode 0 lands at (-225, 335), mode 3 at (225, -25).
        const Vec2 centre{(m % 2 == 0 ? -1.0f : 1.0f) * kMiniX, kMiniTopY - (m / 2) * kMiniRowPitch};
        const std::string name = "How To Group " + std::string(mode.name);
        engine::GameObject& group = widgets::group(scene, name, &page, centre, {2.0f * kMiniPitch, 2.0f * kMiniPitch});
        for (int p = 0; p < 4; ++p) {
            // Places run left to right, then down: p = 0 gives (-55, 55), p = 1 (55, 55), p = 2
            // (-55, -55). p / 2 must stay an integer division, or the rows would slant.
            const Vec2 at{(p % 2 - 0.5f) * kMiniPitch, (0.5f - p / 2) * kMiniPitch};
            const std::string where = name + " " + std::to_string(p + 1);
            tile(scene, where + " Cell", group, at, kMiniTile, content.cells[0][p], kMiniTile / layout::kCellTileSize);
            ball(scene, where + " Ball", group, at, kMiniBall, solved.slots[p]);
        }
        widgets::label(scene, name + " Name", &page, {centre.x, centre.y - kMiniNameBelow}, kMiniTextSize,
                       std::string(mode.title), kMiniNameFont, palette::kText, kTextOrder);
        widgets::label(scene, name + " Rule", &page, {centre.x, centre.y - kMiniRuleBelow}, kMiniTextSize,
                       kShortRules[m], kMiniRuleFont, palette::kQuietText, kTextOrder);
    }
}

// The move: the planner's moves on the small board, played by DragDemoPlayer.
void buildMovePicture(engine::Scene& scene, engine::GameObject& page) {
    engine::GameObject& board = widgets::group(scene, "How To Demo", &page, {0.0f, kPictureY}, {3.0f * kBoardPitch, 3.0f * kBoardPitch});
    auto& player = board.add<DragDemoPlayer>();
    // Script, corner and pitch are set before anything is placed, since the cells, balls and moves
    // below are read from the script and placed through the player's canvasPlace. Sharing that
    // mapping keeps the fixed cells lined up with the balls.
    player.script = demo::DragScript::planned(demo::smallBoard());
    player.corner = {-kBoardPitch, kBoardPitch};
    player.pitch = kBoardPitch;
    player.restingOrder = kBallOrder;
    const planner::Board& cells = player.script.board();

    for (std::size_t c = 0; c < cells.cells.size(); ++c) {
        const planner::PlanCell& cell = cells.cells[c];
        const Vec2 at = player.canvasPlace({static_cast<float>(cell.column), static_cast<float>(cell.row)});
        const std::string name = "How To Cell " + std::to_string(c + 1);
        // A negative group marks a cell outside the groups. The others all take the look of the
        // first cell of GameType::Normal, so the small board's tiles look alike.
        if (cell.group >= 0) {
            tile(scene, name, board, at, layout::kCellTileSize * kBoardScale, modeContent(GameType::Normal).cells[0][0],
                 kBoardScale);
            continue;
        }
        // A parking place, a round socket as on the board.
        auto& socket = widgets::shape(scene, name, board, at, layout::kParkingRingSize * kBoardScale, kCellOrder);
        socket.kind = engine::ShapeKind::Circle;
        socket.fill = palette::kParkingFill;
        socket.outline = palette::kParkingRing;
        socket.outlineWidth = 4.0f;
        socket.shading = engine::ShapeShading::Sunken;
    }

    // The group's glow, lit once it is solved, as a round lights it.
    const float glowSize = layout::kGroupGlowSize * kBoardScale;
    // The half steps put the centre between places 0 and 1 on both axes, the middle of a two by
    // two block. It is drawn one order below the cells, so it shows around the tiles without
    // covering them.
    auto& glow = widgets::shape(scene, "How To Glow", board, player.canvasPlace({0.5f, 0.5f}), glowSize, kCellOrder - 1);
    glow.kind = engine::ShapeKind::RoundedRect;
    glow.cornerRadius = (layout::kCellCorner + layout::kGroupGlowReach) * kBoardScale;
    glow.fill = palette::kGroupGlow;
    glow.outline = palette::kGroupGlowEdge;
    glow.outlineWidth = 6.0f;
    glow.gameObject().setActive(false);
    player.glow = glow.gameObject().ref();

    const std::vector<engine::Vec2> start = player.script.startPlaces();
    for (std::size_t b = 0; b < cells.balls.size(); ++b) {
        const planner::PlanBall& what = cells.balls[b];
        auto& drawn = ball(scene, "How To Ball " + std::to_string(b + 1), board, player.canvasPlace(start[b]),
                           layout::kBallDiameter * kBoardScale, {what.color, what.number});
        // Pushed in the order of cells.balls, so one index means the same ball in player.balls, in
        // the start places and in a move's ball field.
        player.balls.push_back(drawn.gameObject().ref());
    }

    // Along each route a numbered dot per cell, and a ring in the ball's
    // colour where it ends.
    const auto& moves = player.script.moves();
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const planner::PlannedMove& move = moves[m];
        const engine::Color colour = palette::ball(cells.balls[static_cast<std::size_t>(move.ball)].color);
        // Spreads the routes evenly about a cell's middle: with two moves the shifts are -32 and
        // 32, with one it is 0. Dots 60 wide and 64 apart keep a gap of 4.
        const float apart = (static_cast<float>(m) - static_cast<float>(moves.size() - 1) * 0.5f) * kRouteDotApart;
        std::vector<engine::ObjectRef> marks;
        // Starts at 1, so the route's first cell gets no mark. A route of four cells gets dots at
        // k = 1 and 2 and the ring at k = 3.
        for (std::size_t k = 1; k < move.route.size(); ++k) {
            const planner::PlanCell& cell = cells.cells[static_cast<std::size_t>(move.route[k])];
            Vec2 at = player.canvasPlace({static_cast<float>(cell.column), static_cast<float>(cell.row)});
            const std::string name = "How To Route " + std::to_string(m + 1) + "." + std::to_string(k);
            const bool last = k + 1 == move.route.size();
            if (last) {
                auto& ring = widgets::shape(scene, name, board, at, kTargetRing, kMarkOrder);
                ring.kind = engine::ShapeKind::Circle;
                // Transparent, so the cell under the ring stays visible. The ring also keeps the
                // cell's centre, without the sideways shift the dots get below.
                ring.fill = {0.0f, 0.0f, 0.0f, 0.0f};
                ring.outline = colour;
                ring.outlineWidth = kTargetRingWidth;
                marks.push_back(ring.gameObject().ref());
                continue;
            }
            at.x += apart;
            auto& dot = widgets::shape(scene, name, board, at, kRouteDot, kMarkOrder);
            dot.kind = engine::ShapeKind::Circle;
            dot.fill = colour;
            dot.glyph = std::to_string(m + 1);
            dot.glyphColor = palette::kGlyphOnBall;
            marks.push_back(dot.gameObject().ref());
        }
        // One list per move, in route order: marks[m][k - 1] belongs to route[k] of move m. A
        // route with a single cell still adds an empty list, which keeps the lists lined up with
        // the moves.
        player.marks.push_back(std::move(marks));
    }
}

// The clock and the tools, drawn as the round draws them but not pressable.
void buildClockPicture(engine::Scene& scene, engine::GameObject& page) {
    widgets::panel(scene, "How To Clock Frame", &page, kClockAt, kClockSize, palette::kClockFrame, 36.0f, kTextOrder);
    widgets::label(scene, "How To Clock", &page, kClockAt, kClockSize, kClockText, kClockFont, palette::kText,
                   kTextOrder + 1);
    struct Tool {
        const char* name;
        std::string face;
        float font;
        std::string caption;
    };
    const Tool tools[] = {{"Undo", kUndoGlyph, kToolGlyphFont, kUndoCaption},
                          {"Hint", kHintGlyph, kToolGlyphFont, hintCaption()},
                          {"Restart", kRestartWord, kToolWordFont, kRestartCaption}};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{(i - 1) * kToolPitch, kToolY};
        const std::string name = std::string("How To ") + tools[i].name;
        widgets::panel(scene, name + " Tool", &page, at, kToolSize, palette::kButton, kToolSize.y * 0.3f, kTextOrder);
        widgets::label(scene, name + " Face", &page, at, kToolSize, tools[i].face, tools[i].font, palette::kText,
                       kTextOrder + 1);
        widgets::label(scene, name + " Caption", &page, {at.x, at.y - kToolCaptionBelow}, kToolCaptionSize,
                       tools[i].caption, kToolCaptionFont, palette::kText, kTextOrder);
    }
    widgets::label(scene, "How To Par", &page, {0.0f, kParY}, kParSize, kParText, kParFont, palette::kQuietText,
                   kTextOrder);
}

}  // namespace

engine::GameObject& buildHowToPopUp(engine::Scene& scene, engine::GameObject& canvas,
                                    const engine::ComponentRef<PopUps>& popUps,
                                    const engine::ComponentRef<AudioManager>& audio) {
    engine::GameObject& root = popUp(scene, canvas, "Info PopUp", "How to play", kSize);
    auto& pages = root.add<HowToPages>();
    // The button callbacks outlive this call, so they capture this reference by value and test it
    // before use instead of holding the local pages.
    const engine::ComponentRef<HowToPages> self(pages);

    engine::GameObject& goal = stepPage(scene, root, 0);
    buildGoalPicture(scene, goal);
    engine::GameObject& move = stepPage(scene, root, 1);
    buildMovePicture(scene, move);
    engine::GameObject& clock = stepPage(scene, root, 2);
    buildClockPicture(scene, clock);
    // The order here is the order of the steps. The first page stays active and the other two are
    // hidden, the same state that the disabled Previous button, the first lit dot and
    // counterText(1) show below; they must change together.
    pages.steps = {goal.ref(), move.ref(), clock.ref()};
    move.setActive(false);
    clock.setActive(false);

    auto& previous = widgets::button(scene, "How To Previous", &root, {-kArrowX, kPagingY}, kArrowSize, "\u25C0",
                                     kArrowFont, palette::kButton, {Click(audio), [self] {
                                         if (self) self->Previous();
                                     }},
                                     kControlOrder);
    previous.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Left});
    previous.interactable = false;
    auto& next = widgets::button(scene, "How To Next", &root, {kArrowX, kPagingY}, kArrowSize, "\u25B6", kArrowFont,
                                 palette::kButton, {Click(audio), [self] {
                                     if (self) self->Next();
                                 }},
                                 kControlOrder);
    next.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Right});
    pages.previous = previous;
    pages.next = next;
    pages.dotLit = palette::kGold;
    pages.dotDim = palette::kParkingRing;
    pages.dotLitSize = kDotLit;
    pages.dotDimSize = kDotDim;
    for (int i = 0; i < HowToPages::kSteps; ++i) {
        // Centres the row for whatever number of steps: with three, x is -60, 0 and 60. The size
        // passed here is the lit one, and the assignment below sets the real one, 40 for the first
        // dot and 28 for the rest.
        auto& dot = widgets::shape(scene, "How To Dot " + std::to_string(i + 1), root,
                          {(i - (HowToPages::kSteps - 1) * 0.5f) * kDotPitch, kDotsY}, kDotLit, kTextOrder);
        dot.kind = engine::ShapeKind::Circle;
        dot.fill = i == 0 ? palette::kGold : palette::kParkingRing;
        dot.size = i == 0 ? Vec2{kDotLit, kDotLit} : Vec2{kDotDim, kDotDim};
        pages.dots[i] = dot;
    }
    pages.counter = widgets::label(scene, "How To Counter", &root, {0.0f, kCounterY}, kCounterSize,
                                   HowToPages::counterText(1), kCounterFont, palette::kQuietText, kTextOrder);

    // Back returns to the settings pop-up the info was opened from (and
    // answers Escape, as a step back does); Close returns to the menu.
    widgets::button(scene, "Back Info", &root, {-kClosePitch, kCloseY}, kCloseSize, "Back", kCloseFont,
                    palette::kButton, {Click(audio), [popUps] {
                        // Without its PopUps the button changes nothing. Otherwise the info pop-up
                        // is switched off before the settings are asked for, so the two are not
                        // called up together.
                        if (!popUps) return;
                        popUps->ActivateInfoPopUp(false);
                        popUps->ActivateSettingsPopUp();
                    }},
                    kControlOrder)
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Escape});
    widgets::button(scene, "Close Info", &root, {kClosePitch, kCloseY}, kCloseSize, "Close", kCloseFont,
                    palette::kButton, {Click(audio), [popUps] {
                        if (popUps) popUps->ActivateInfoPopUp(false);
                    }},
                    kControlOrder)
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Enter, engine::Key::Space});
    return root;
}

}  // namespace quartet::scenes::menu_ui
