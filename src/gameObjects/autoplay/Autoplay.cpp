/*
 * Plays the game on its own by producing pointer and key events, and keeps a record of how each
 * level went. Every call of frame() first compares the game with what was seen a frame earlier,
 * then sends one step from a queue. When the queue is empty, decide() looks at the current scene
 * and plans a whole action, such as a stroke, a drag or a click with its pause. Steps are planned
 * ahead, so pointer_ holds where the pointer will be once the queue has run out, not where it is
 * now.
 */
#include "gameObjects/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Dance.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MStage.h"
#include "engine/ObjectTemplate.h"
#include "engine/achievements/MScrollLayer.h"
#include "gameObjects/Bag.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Economy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/SkillBar.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/autoplay/CandyForecast.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "gameObjects/scenes/MainMenu.h"
#include "gameObjects/scenes/Shop.h"
#include "gameObjects/scenes/WinRoom.h"

namespace gameObjects::autoplay {

using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::MStage;
using engine::system::Point;
using scenes::GameplayScene;
using scenes::Shop;

namespace {

constexpr int TICKS_PER_SECOND = 60;
// The main menu's PLAY button.
constexpr Point PLAY_BUTTON{330, 310};
// Strokes stay inside this box, clear of the buttons at the edges and of the bag below.
constexpr double STROKE_LEFT = 70, STROKE_RIGHT = 700, STROKE_TOP = 95, BAG_CLEARANCE = 32;
constexpr double STROKE_LENGTH = 210;
// The pinata hangs still enough once its layer has slid to here.
constexpr double ARRIVED_X = 412;
// A rest starts when two more hits could bring a spasm and lasts until the pain has mostly eased.
constexpr int HITS_OF_MARGIN = 2;
constexpr double REST_UNTIL = 35;
constexpr int DANCE_SECONDS = 3;
constexpr Point WATCH_SPOT{300, 160};
constexpr double WIN_ROOM_SECONDS = 4;
// Candy landing further off than this share of the opening's half width moves the bag.
constexpr double CATCH_SLACK = 0.35;
constexpr int CATCH_HORIZON = 90;
constexpr int SHOP_TRIES = 8;
// A share of the normal pointer speed, passed to travel() as its pace.
constexpr double SHELF_DRAG_PACE = 0.3;
constexpr const char* ITEM_PANEL = "shopItemModal";
constexpr long SHOP_PAUSE = 20 * TICKS_PER_SECOND;
// An item or a gem whose middle is this far inside the screen takes a click.
constexpr double SHELF_LEFT = 30, SHELF_RIGHT = 790, SHELF_DRAG_Y = 345;

template <class T>
void collect(const MDisplayObject* node, std::vector<const T*>& out) {
    // The node itself is tested too, and parents come before their children.
    if (const auto* t = dynamic_cast<const T*>(node)) out.push_back(t);
    if (const auto* c = dynamic_cast<const MDisplayObjectContainer*>(node))
        for (const MDisplayObject* child : c->childrens) collect(child, out);
}

// A null template or an absent field counts as 0, so callers can subtract stats without testing
// for either.
double field(const engine::ObjectTemplate* t, const char* name) {
    if (!t) return 0;
    for (const auto& [key, value] : t->fields)
        if (key == name) return value.toNumber();
    return 0;
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

// A speed of zero or less would never move the pointer, so the default takes its place. The seed
// fixes the sequence of random choices.
Autoplay::Autoplay(Screen screen, double strokeSpeed, uint64_t seed)
    : screen_(screen), strokeSpeed_(strokeSpeed > 0 ? strokeSpeed : DEFAULT_STROKE_SPEED), random_(seed) {}

double Autoplay::random() { return std::uniform_real_distribution<double>(0, 1)(random_); }

// Turns a speed in screen units per second into game units per frame: 1200 at a scale of 2 gives
// 1200 / 2 / 60 = 10.
double Autoplay::unitsPerFrame() const { return strokeSpeed_ / screen_.scale / TICKS_PER_SECOND; }

bool Autoplay::frame(std::vector<platform::InputEvent>& events) {
    ++frame_;
    observe();
    // After the win no more events are sent. The run reports its end once more than 240 frames
    // have passed.
    if (wonAt_ >= 0) return frame_ - wonAt_ > WIN_ROOM_SECONDS * TICKS_PER_SECOND;
    report_.setTotalTicks(frame_);
    if (steps_.empty()) decide();
    // decide() may add nothing, for instance when there is no current scene, and front() needs a
    // step.
    if (steps_.empty()) wait(1);
    emit(steps_.front(), events);
    steps_.pop_front();
    return false;
}

// ---- reading the game

void Autoplay::observe() {
    if (dynamic_cast<scenes::WinRoom*>(MStage::currentScene) && wonAt_ < 0) {
        wonAt_ = frame_;
        report_.setTotalTicks(frame_);
        report_.setWon(true);
        return;
    }
    // A purchase shows as a drop in gold: from 500 to 380 records a price of 120. The name and
    // level come from buying_, which must therefore be set before the click that buys. gold_ is
    // brought up to date further down, so each drop counts once.
    if (dynamic_cast<Shop*>(MStage::currentScene) && game.gold < gold_ && report_.current()) {
        report_.current()->purchases.push_back({buying_.name, buying_.level, gold_ - game.gold});
        shopTries_ = 0;
    }
    GameplayScene* scene = GameplayScene::shown();
    if (!scene) {
        gold_ = game.gold;
        return;
    }
    // A level starts when its pinata exists. Forgetting the old pinata keeps its health from being
    // compared with the new one's.
    if (game.currentLevel != level_ && game.pinata) {
        level_ = game.currentLevel;
        report_.startLevel(level_, frame_);
        levelStartedAt_ = frame_;
        pinata_ = nullptr;
    }
    LevelRecord* record = report_.current();
    if (!record) {
        gold_ = game.gold;
        return;
    }
    const Pinata* pinata = game.pinata;
    // Several hits within one frame lower the health once here and count as one.
    if (pinata && pinata == pinata_ && pinata->curHP < pinataHP_) ++record->hits;
    // Needs a pinata seen the frame before, so the time before it first appears is not taken for a
    // kill.
    if (pinata_ && !record->killed && (!pinata || pinata->curHP <= 0)) {
        record->killed = true;
        record->ticksToKill = frame_ - levelStartedAt_;
    }
    pinata_ = pinata;
    pinataHP_ = pinata ? pinata->curHP : 0;

    if (ShopCatalogue::classState.closestPriceToBuy > 0 && ShopCatalogue::classState.closestPriceToBuy <= game.gold)
        record->shopAffordable = true;
    // Only rises are added, so spending does not reduce what was earned.
    if (game.gold > gold_) record->goldEarned += game.gold - gold_;
    gold_ = game.gold;

    // Counts the moment a spasm begins, not each frame of it. Pain at its maximum tells an
    // ordinary spasm from a bee sting, with a small tolerance for rounding.
    if (game.isSpasm && !spasm_) {
        if (game.painLevel >= GameState::PAIN_MAX - 0.001)
            ++record->spasms;
        else
            ++record->beeStings;
    }
    spasm_ = game.isSpasm;
    observeCandy();
}

void Autoplay::observeCandy() {
    GameplayScene* scene = game.instance;
    if (!scene || !scene->handLayer) return;
    const bool full = game.gold >= game.bagVol;
    // Built afresh each frame, so a candy that has left the layer is absent from it and can be
    // told apart below.
    std::map<const Candy*, CandyTrack> seen;
    for (const MDisplayObject* o : scene->handLayer->childrens) {
        const auto* candy = dynamic_cast<const Candy*>(o);
        if (!candy) continue;
        CandyTrack track;
        // A bounce that lifts a candy by up to 100 units keeps its mark. A larger jump upward
        // makes a new track.
        auto known = candy_.find(candy);
        // A pooled candy handed out again starts high up once more.
        if (known != candy_.end() && candy->y >= known->second.y - 100) track = known->second;
        track.value = candy->value;
        track.y = candy->y;
        // Marks a candy that reaches the opening of a full bag. It is not yet lost: the loss is
        // booked when the candy leaves the layer.
        if (full && candy->y >= game.bagTopEdge - 1 && Candy::classState.bagLeftJ <= candy->x &&
            candy->x <= Candy::classState.bagRightJ)
            track.bouncedOffFull = true;
        seen[candy] = track;
    }
    // A marked candy that is gone counts as lost gold, at least 1 and otherwise rounded down: a
    // value of 3 at a multiplier of 1.25 gives 3.
    for (const auto& [candy, track] : candy_)
        if (track.bouncedOffFull && !seen.count(candy) && report_.current())
            report_.current()->goldLostToFullContainer +=
                static_cast<int64_t>(std::max(1.0, track.value * Candy::classState.priceMultiplier));
    candy_ = std::move(seen);
}

std::vector<Offer> Autoplay::offers() const {
    std::vector<Offer> list;
    for (const char* tab : Shop::ITEM_TABS) itemOffers(tab, list);
    skillOffers(list);
    return list;
}

void Autoplay::itemOffers(const char* tab, std::vector<Offer>& list) {
    auto stats = [](Offer& o, const engine::ObjectTemplate* next, const ShopItem* now) {
        o.power = field(next, "power") - (now ? now->power : 0);
        // Pain is compared together with power. A next level with pain 4 and power 3 against 2 and
        // 3 now gives 7 - 5 = 2.
        o.pain = field(next, "pain") + field(next, "power") - (now ? now->pain + now->power : 0);
        o.accuracy = field(next, "accuracy") - (now ? now->accuracy : 0);
        o.priceMultiplier = field(next, "priceMultiplier") - (now ? now->priceMultiplier : 0);
    };
    // Every item of a tab is measured against the one in use, not against its own previous level,
    // so a gain can be negative.
    const ShopItem* now = nullptr;
    if (std::string(tab) == "weapon")
        now = game.currentWeapon;
    else if (std::string(tab) == "bag")
        now = game.currentBag;
    else
        now = game.currentGlowe;
    for (const std::string& name : ShopCatalogue::itemsList(tab)) {
        Offer o;
        o.tab = tab;
        o.name = name;
        o.level = ShopCatalogue::getVeaponLevelIHave(name) + 1;
        o.price = ShopCatalogue::getItemPriceToBuyNext(name);
        // Leaves out items that have no further level for sale or no usable price.
        if (o.price <= 0 || o.price == Economy::NO_PRICE) continue;
        const engine::ObjectTemplate* next =
            engine::Lib::getObjectTemplate(ShopCatalogue::levelObjectName(name, o.level));
        stats(o, next, now);
        if (o.tab == "bag") {
            // The volume belongs to Bag alone, so the item in use has to be cast first. Without a
            // bag the whole volume is the gain.
            const auto* bag = dynamic_cast<const Bag*>(now);
            o.volume = field(next, "volume") - (bag ? bag->volume : 0);
        }
        list.push_back(o);
    }
}

void Autoplay::skillOffers(std::vector<Offer>& list) {
    std::set<std::string> skills;
    for (const SkillBar* bar : SkillBar::classState.allSkills) {
        // Several bars may carry the same skill. The first one met speaks for it.
        if (!skills.insert(bar->name).second) continue;
        const int32_t level = bar->level();
        if (level >= bar->max) continue;
        Offer o;
        o.tab = Shop::SKILLS_TAB;
        o.name = bar->name;
        o.level = level + 1;
        o.price = bar->priceOf(level + 1);
        if (o.price <= 0) continue;
        // candiesPrice is offered without a gain in any stat, and skills with other names are
        // dropped.
        if (o.name == "power")
            o.power = 1;
        else if (o.name == "accuracy")
            o.accuracy = 1;
        else if (o.name != "candiesPrice")
            continue;
        list.push_back(o);
    }
}

PlayerStanding Autoplay::standing() const {
    PlayerStanding s;
    s.gold = game.gold;
    s.bagVolume = game.bagVol;
    s.pow = game.pow;
    s.pain = game.pain;
    // The middle between 1 and candiesValue: for 5 it is 3.
    s.candyValue = (1.0 + game.candiesValue) / 2;
    s.priceMultiplier = Candy::classState.priceMultiplier;
    const std::vector<LevelRecord>& levels = report_.levels();
    // The level before this one, when there is one, has the whole story.
    const LevelRecord* last =
        levels.size() >= 2 ? &levels[levels.size() - 2] : (levels.empty() ? nullptr : &levels.back());
    // With 100 gold earned and 25 lost the share is 25 / 125 = 0.2. The test also keeps the
    // division from dividing by zero.
    if (last && last->goldEarned + last->goldLostToFullContainer > 0)
        s.lostToFullShare = static_cast<double>(last->goldLostToFullContainer) /
                            static_cast<double>(last->goldEarned + last->goldLostToFullContainer);
    return s;
}

// ---- deciding

void Autoplay::decide() {
    // While a fade runs nothing is clicked, and the scene is looked at again five frames later.
    if (MStage::currentFader) return wait(5);
    engine::MScene* scene = MStage::currentScene;
    if (dynamic_cast<scenes::MainMenu*>(scene)) {
        // A question over the menu asks whether a saved game may go: it may.
        if (MStage::modalDialog) return press(platform::keycode::Enter), wait(30);
        return click(PLAY_BUTTON), wait(30);
    }
    if (dynamic_cast<Shop*>(scene)) return decideInShop();
    if (GameplayScene::shown()) {
        shopEnteredAt_ = -1;
        // Nothing in play asks a question the bot wants to answer with yes: the heal-potion offer is declined.
        if (MStage::modalDialog) return press(platform::keycode::Escape), wait(20);
        return decideInPlay();
    }
    // Anywhere else (the trophy room a notification led to) Escape leads back.
    if (scene) return press(platform::keycode::Escape), wait(30);
}

// The order sets the priorities: falling candy first, then rest, a dance, the shop, and a stroke
// when nothing else is due. Each branch queues its steps and returns, so the choice is made anew
// after every action.
void Autoplay::decideInPlay() {
    GameplayScene* scene = GameplayScene::shown();
    const Pinata* pinata = game.pinata;
    // False while the pinata is still sliding in, which holds back strokes, rests and dances but
    // not a visit to the shop.
    const bool fighting = pinata && pinata->curHP > 0 && scene->pinataLayer && scene->pinataLayer->x <= ARRIVED_X;
    if (catchCandy()) return;
    if (fighting && restBeforeSpasm()) return;
    // Once a level, with the pinata half beaten, the bot dances a little before it hits on.
    if (fighting && dancedOnLevel_ != game.currentLevel && pinata->curHP * 2 < pinata->HP && startDance())
        return wait(DANCE_SECONDS * TICKS_PER_SECOND);
    // Skill prices are known only while a shop lives; the shop button's badge tells that something is
    // affordable, and a look inside tells what.
    const std::vector<Offer> known = offers();
    const bool skillsKnown =
        std::any_of(known.begin(), known.end(), [](const Offer& o) { return o.tab == Shop::SKILLS_TAB; });
    const bool badge =
        ShopCatalogue::classState.closestPriceToBuy > 0 && ShopCatalogue::classState.closestPriceToBuy <= game.gold;
    const bool worthALook = PurchasePlanner::next(known, standing()).has_value() || (!skillsKnown && badge);
    const bool full = game.gold >= game.bagVol;
    // Candy in the air delays the visit, unless the bag is full and could not take it anyway.
    if (worthALook && (full || candy_.empty()) && frame_ >= shopAgainAt_) {
        if (const MDisplayObject* shopBtn = scene->getChildrenByName("shopBtn")) {
            shopTries_ = 0;
            return clickObject(shopBtn), wait(30);
        }
    }
    if (!fighting) return wait(5);
    strokeAtPinata();
}

bool Autoplay::catchCandy() {
    GameplayScene* scene = game.instance;
    // A full bag gains nothing from moving.
    if (game.gold >= game.bagVol || !game.currentBag || !scene->handLayer) return false;
    if (Dance::classState.danceIsGoing) return false;
    std::vector<double> landings;
    for (const MDisplayObject* o : scene->handLayer->childrens)
        if (const auto* c = dynamic_cast<const Candy*>(o))
            if (auto f = CandyForecast::landing(c->x, c->y, c->xSpeed, c->ySpeed, game.bagTopEdge))
                if (f->ticks <= CATCH_HORIZON) landings.push_back(f->x);
    if (landings.empty()) return false;
    const double halfWidth = (Candy::classState.bagRight - Candy::classState.bagLeft) / 2;
    const double centre = (Candy::classState.bagLeft + Candy::classState.bagRight) / 2;
    auto caughtAround = [&](double c) {
        return std::count_if(landings.begin(), landings.end(),
                             [&](double x) { return std::abs(x - c) <= halfWidth * 0.8; });
    };
    // The search starts from where the bag is, and a landing must catch strictly more to replace
    // it, so ties do not cause a drag.
    double best = centre;
    auto bestCount = caughtAround(centre);
    for (double x : landings) {
        auto n = caughtAround(x);
        if (n > bestCount) {
            bestCount = n;
            best = x;
        }
    }
    // With a half width of 100, a shift of 35 or less is not worth a drag.
    if (std::abs(best - centre) <= halfWidth * CATCH_SLACK) return false;
    // Grabs the bag midway between its jaws, a little below the top edge and never lower than 470.
    const Point grip{(Candy::classState.bagLeftJ + Candy::classState.bagRightJ) / 2,
                     std::min(470.0, game.bagTopEdge + 12)};
    travel(grip);
    steps_.push_back({Step::Kind::Down, grip});
    // Moves the grip by as much as the bag's centre is off, so the centre ends at the chosen
    // landing.
    travel({grip.x + best - centre, grip.y});
    steps_.push_back({Step::Kind::Up, pointer_});
    return true;
}

bool Autoplay::restBeforeSpasm() {
    const double margin = HITS_OF_MARGIN * game.pain;
    // With a pain of 10 per hit, a rest starts once the level is within 20 of the maximum. It ends
    // at a much lower level, so the bot does not switch between resting and hitting after each
    // stroke.
    if (!resting_ && game.painLevel + margin < GameState::PAIN_MAX && !game.isSpasm) return false;
    if (!resting_) {
        resting_ = true;
        // A rest is time to dance.
        if (startDance()) return true;
    }
    if (game.painLevel <= REST_UNTIL && !game.isSpasm) {
        resting_ = false;
        return false;
    }
    // A short wait, so that candy gets its turn again before the rest goes on.
    wait(10);
    return true;
}

bool Autoplay::startDance() {
    GameplayScene* scene = GameplayScene::shown();
    if (!scene || !scene->dabceBtn || !scene->dabceBtn->visible || Dance::classState.danceIsGoing) return false;
    // Any dance counts as this level's, including one begun as a rest, so the dance at half health
    // is then left out.
    dancedOnLevel_ = game.currentLevel;
    clickObject(scene->dabceBtn);
    // The hand moves off the button to watch.
    travel(WATCH_SPOT);
    return true;
}

// Chooses a circle on the pinata and one of the weapon's hitting points, works out where the
// pointer must be for the one to meet the other, and queues a swipe through that place along the
// point's facing.
void Autoplay::strokeAtPinata() {
    const Pinata* pinata = game.pinata;
    const Hand* glove = game.currentGlowe;
    std::vector<const BeamTaker*> circles;
    // Circles whose global position is not a finite number are left out, since one of them would
    // spoil the average.
    for (const BeamTaker* b : BeamTaker::classState.allBeamTakers)
        if (b->findParent<Pinata>() == pinata && finite(b->x_Global) && finite(b->y_Global)) circles.push_back(b);
    if (circles.empty() || !glove) return wait(5);
    // The body's middle: aim at one of the circles nearest to it, so that swinging limbs are hit less often.
    Point middle;
    for (const BeamTaker* b : circles) middle.x += b->x_Global, middle.y += b->y_Global;
    middle.x /= circles.size();
    middle.y /= circles.size();
    std::sort(circles.begin(), circles.end(), [&](const BeamTaker* a, const BeamTaker* b) {
        return std::hypot(a->x_Global - middle.x, a->y_Global - middle.y) <
               std::hypot(b->x_Global - middle.x, b->y_Global - middle.y);
    });
    // Picks among the three nearest, or fewer if there are not as many.
    const size_t pick = static_cast<size_t>(random() * std::min<size_t>(3, circles.size()));
    const Point target{circles[pick]->x_Global, circles[pick]->y_Global};

    // One hitting point as the glove holds it, without its tilt: its offset and facing. Weapons with points
    // facing both ways get strokes both ways.
    std::vector<const Beamer*> beamers;
    if (game.currentWeapon) collect(game.currentWeapon, beamers);
    std::erase_if(beamers, [](const Beamer* b) { return !finite(b->x_Global) || !finite(b->r_Global); });
    double ox = 0, oy = 0, facing = 0;
    if (!beamers.empty()) {
        const Beamer* b = beamers[static_cast<size_t>(random() * beamers.size())];
        const double gr = finite(glove->r_Global) ? glove->r_Global : glove->r;
        const double dx = b->x_Global - glove->x, dy = b->y_Global - glove->y;
        // Turns the offset back by the glove's rotation. At a quarter turn, an offset of (0, 50)
        // on the screen becomes (50, 0) in the glove's own frame.
        ox = dx * std::cos(-gr) - dy * std::sin(-gr);
        oy = dx * std::sin(-gr) + dy * std::cos(-gr);
        facing = b->r_Global - gr;
    }
    // The glove leans by (x - 410) / 535 where it stands: place the pointer so that the leaning points cross
    // the target.
    Point at = target;
    double tilt = 0;
    // The tilt depends on the pointer's x, which depends on the tilt, so the two are refined in
    // turn. For a target x of 517 and an offset of (50, 0), the tilt goes from 0.2 to about 0.108
    // and x settles near 467.
    for (int i = 0; i < 3; ++i) {
        tilt = (at.x - 410) / 535;
        at = {target.x - (ox * std::cos(tilt) - oy * std::sin(tilt)),
              target.y - (ox * std::sin(tilt) + oy * std::cos(tilt))};
    }
    const double a = facing + tilt;
    const double half = STROKE_LENGTH / 2;
    const double bottom = game.bagTopEdge - BAG_CLEARANCE;
    // The inner maximum keeps the lower limit from rising above the upper one when the bag stands
    // high, as std::clamp requires ordered bounds.
    auto clamp = [&](Point p) {
        return Point{std::clamp(p.x, STROKE_LEFT, STROKE_RIGHT),
                     std::clamp(p.y, STROKE_TOP, std::max(STROKE_TOP, bottom))};
    };
    const Point from = clamp({at.x - std::cos(a) * half, at.y - std::sin(a) * half});
    const Point to = clamp({at.x + std::cos(a) * half, at.y + std::sin(a) * half});
    travel(from);
    steps_.push_back({Step::Kind::Down, from});
    travel(to);
    steps_.push_back({Step::Kind::Up, to});
    // Pauses 2 to 6 frames, so the strokes do not follow an even beat.
    wait(2 + static_cast<int>(random() * 5));
    if (LevelRecord* record = report_.current()) ++record->swipes;
}

void Autoplay::decideInShop() {
    // The play scene resets this to -1, so each visit begins with a pause before the first look.
    if (shopEnteredAt_ < 0) {
        shopEnteredAt_ = frame_;
        return wait(30);
    }
    // The shop closes itself after the last affordable purchase: let it.
    if (Shop::classState.pendingClose != 0) return wait(10);
    // A question may reuse the pooled container of a closed panel: the panel is known by its name.
    const bool panelOpen = Shop::classState.panel.modal && MStage::modalDialog == Shop::classState.panel.modal &&
                           Shop::classState.panel.modal->name.rfind(ITEM_PANEL, 0) == 0;
    if (MStage::modalDialog && !panelOpen) {
        // A skill's question: BUY, or OK when it only tells the price.
        return press(platform::keycode::Enter), wait(40);
    }
    Shop* shop = Shop::classState.instance;
    const std::optional<Offer> buy = PurchasePlanner::next(offers(), standing());
    // Tries count every decision that gets this far with something to buy. A purchase sets them
    // back to 0, so the limit ends a visit that makes no progress.
    if (!buy || ++shopTries_ > SHOP_TRIES) return leaveShop(panelOpen);
    if (panelOpen) {
        // The open panel must show the chosen item. Any other panel is closed, and the next
        // decision starts again from the shelf.
        if (Shop::classState.clickedItemName == buy->name && Shop::classState.panel.buyBtn &&
            Shop::classState.panel.buyBtn->visible_Global) {
            buying_ = *buy;
            shopTries_ = 0;
            return clickObject(Shop::classState.panel.buyBtn), wait(50);
        }
        return press(platform::keycode::Escape), wait(20);
    }
    const std::string tab = buy->tab;
    // The skills tab is recognised by its pointer, the item tabs by the layer's name.
    const bool onTab =
        Shop::classState.shelf.currentLayer &&
        (tab == Shop::SKILLS_TAB ? Shop::classState.shelf.currentLayer == Shop::classState.shelf.skillsTab
                                 : Shop::classState.shelf.currentLayer->name == tab);
    if (!onTab) {
        if (MDisplayObject* tabBtn = shop ? shop->getChildrenByName(tab) : nullptr)
            return clickObject(tabBtn), wait(30);
        return wait(10);
    }
    const MDisplayObject* button = offerButton(*buy);
    if (!button || !finite(button->x_Global)) return wait(10);
    // A button beyond the screen's edge cannot be clicked, so the shelf is dragged first and the
    // button looked up again in a later decision.
    if (button->x_Global < SHELF_LEFT || button->x_Global > SHELF_RIGHT) return dragShelfToward(*button);
    // For a skill the next step may be a question answered with Enter, so what is being bought
    // must be noted already here.
    buying_ = *buy;
    clickObject(button);
    wait(40);
}

void Autoplay::leaveShop(bool panelOpen) {
    // Closes the panel alone. The following decision comes back here to leave the shop itself.
    if (panelOpen) return press(platform::keycode::Escape), wait(20);
    // After a visit that bought nothing, the next one waits a while.
    shopAgainAt_ = frame_ + SHOP_PAUSE;
    Shop* shop = Shop::classState.instance;
    if (MDisplayObject* close = shop ? shop->getChildrenByName("closeBtn") : nullptr)
        return clickObject(close), wait(40);
    press(platform::keycode::Escape), wait(40);
}

const MDisplayObject* Autoplay::offerButton(const Offer& offer) {
    // Needs a current layer, which the caller has made sure of by checking the tab.
    if (offer.tab != Shop::SKILLS_TAB) return Shop::classState.shelf.currentLayer->getChildrenByName(offer.name);
    // Bars of a shop built earlier live on; only those on the tab shown take clicks.
    const MDisplayObject* button = nullptr;
    for (const SkillBar* bar : SkillBar::classState.allSkills)
        if (bar->name == offer.name && bar->findParent<Shop::Layer>() == Shop::classState.shelf.skillsTab)
            for (const engine::MButton* gem : bar->buttons)
                if (gem->tag == offer.level) button = gem;
    return button;
}

void Autoplay::dragShelfToward(const MDisplayObject& button) {
    // Slowly, and held still before the release, so that the shelf does not glide on past the item.
    const double shift = std::clamp(410 - button.x_Global, -250.0, 250.0);
    // Centres the drag on x 410. A button at 210 needs a shift of 200, so the grip goes from 310
    // to 510. A button at 900 is limited to -250, from 535 to 285, and may take another drag.
    const Point grip{410 - shift / 2, SHELF_DRAG_Y};
    travel(grip);
    steps_.push_back({Step::Kind::Down, grip});
    travel({grip.x + shift, grip.y}, SHELF_DRAG_PACE);
    wait(10);
    steps_.push_back({Step::Kind::Up, pointer_});
    wait(30);
}

// ---- the hand's motions

void Autoplay::wait(int frames) {
    // Waiting steps carry the planned position, though they send no event.
    for (int i = 0; i < frames; ++i) steps_.push_back({Step::Kind::Wait, pointer_});
}

void Autoplay::travel(Point to, double pace) {
    const double distance = std::hypot(to.x - pointer_.x, to.y - pointer_.y);
    // Rounds up, so no move exceeds the speed: 95 units at 10 per frame become 10 moves of 9.5.
    // Even a distance of zero gives one move.
    const int moves = std::max(1, static_cast<int>(std::ceil(distance / (unitsPerFrame() * pace))));
    const Point from = pointer_;
    for (int i = 1; i <= moves; ++i)
        steps_.push_back(
            {Step::Kind::Move, {from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves}});
    // Set at once, although the moves are still queued, so that whatever is planned next starts
    // from the right place.
    pointer_ = to;
}

void Autoplay::click(Point at) {
    travel(at);
    steps_.push_back({Step::Kind::Down, at});
    // Holds the button down for two frames before the release.
    wait(2);
    steps_.push_back({Step::Kind::Up, at});
}

void Autoplay::clickObject(const MDisplayObject* object) { click({object->x_Global, object->y_Global}); }

void Autoplay::press(int32_t key) {
    // The sign carries the direction: a positive key goes down, the same key negated goes up.
    // emit() restores the code with abs.
    steps_.push_back({Step::Kind::Key, pointer_, key});
    // The key goes up in the next frame.
    steps_.push_back({Step::Kind::Key, pointer_, -key});
}

void Autoplay::emit(const Step& step, std::vector<platform::InputEvent>& events) {
    using T = platform::InputEvent::Type;
    platform::InputEvent e;
    // Maps game coordinates to the screen by scale and offset, the reverse of the scaling in
    // unitsPerFrame().
    e.x = screen_.x + step.at.x * screen_.scale;
    e.y = screen_.y + step.at.y * screen_.scale;
    switch (step.kind) {
    // Returns before the event is added, so a waiting frame sends nothing.
    case Step::Kind::Wait: return;
    case Step::Kind::Move: e.type = T::PointerMove; break;
    case Step::Kind::Down: e.type = T::PointerDown; break;
    case Step::Kind::Up: e.type = T::PointerUp; break;
    case Step::Kind::Key:
        e.type = step.key > 0 ? T::KeyDown : T::KeyUp;
        e.key = std::abs(step.key);
        break;
    }
    events.push_back(e);
}

}  // namespace gameObjects::autoplay
