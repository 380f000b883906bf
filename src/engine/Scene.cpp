#include "engine/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/Log.h"
#include "platform/Services.h"

namespace tb {

Scene::Scene(std::string name) : name_(std::move(name)), root_(name_) {}

Scene::~Scene() {
  scheduler_.Clear();
  // Controllers go before the view tree they point into, newest first; each
  // one's instance field is cleared before it goes.
  while (!controllers_.empty()) {
    ClearInstances(controllers_.back().get());
    controllers_.pop_back();
  }
}

SceneObject& Scene::Get(std::string_view name) { return GetUnder(root_, name); }

SceneObject& Scene::GetUnder(SceneObject& within, std::string_view name) {
  if (SceneObject* o = names_.Find(within, name)) return *o;
  // A controller binds a view its layout lacks: the build fails with the name
  // and where it was looked for; until then a detached placeholder stands in.
  const std::string& file = within.LayoutFileOf();
  std::string fault = "no object named " + std::string(name);
  if (&within != &root_) fault += " under " + within.name();
  if (!file.empty()) fault += " in " + file;
  if (std::find(buildErrors_.begin(), buildErrors_.end(), fault) == buildErrors_.end()) buildErrors_.push_back(fault);
  if (Svc().log) Svc().log->Once("missing-object:" + fault, "scene " + name_ + ": " + fault);
  if (!placeholder_) placeholder_ = std::make_unique<SceneObject>("(missing)");
  return *placeholder_;
}

void Scene::AddController(std::unique_ptr<Controller> c) {
  c->AttachTo(*this);
  Controller* raw = c.get();
  controllers_.push_back(std::move(c));
  // One made while Begin is waking the others is reached by Begin's own loops;
  // one made during the starts has missed the awakening, so it wakes now.
  if (!begun_ || beginStage_ == BeginStage::Awaking) return;
  Wake(*raw);
  if (beginStage_ == BeginStage::Done) raw->Start();
}

void Scene::Wake(Controller& c) {
  c.MarkAwakened();
  c.Awake();
}

void Scene::ClearInstances(const Controller* c) {
  // Most behaviours (a floating number's mover) are no one's instance: one look and done.
  if (std::none_of(instanceClears_.begin(), instanceClears_.end(),
                   [c](const InstanceClear& e) { return e.controller == c; }))
    return;
  for (const InstanceClear& e : instanceClears_)
    if (e.controller == c) e.clear();
  std::erase_if(instanceClears_, [c](const InstanceClear& e) { return e.controller == c; });
}

void Scene::Begin() {
  if (begun_) return;
  begun_ = true;
  // The controllers bind their views by name now: from an index of the tree.
  struct IndexWhileBuilding {
    NameIndex& names;
    ~IndexWhileBuilding() { names.Use(nullptr); }
  } indexing{names_};
  names_.Use(&root_);
  // Index loops: a controller's Awake or Start may add further controllers.
  beginStage_ = BeginStage::Awaking;
  for (std::size_t i = 0; i < controllers_.size(); ++i) Wake(*controllers_[i]);
  beginStage_ = BeginStage::Starting;
  for (std::size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->Start();
  beginStage_ = BeginStage::Done;
}

void Scene::RunFrame() {
  if (!begun_) Begin();
  if (startOfFrame_) startOfFrame_();
  ++frame_;
  presenting_ = presentEveryFrame_ || presentNext_;
  presentNext_ = false;
  scheduler_.SetTime(time());  // what input and updates ask for counts from this frame
  backPressed_ = false;
  closeRequested_ = false;
  delivered_.valid = false;
  while (!input_.Empty()) Deliver(input_.Pop());
  delivered_.valid = false;
  Svc().Pump(kFrameStep);  // adverts that ended, pages that came: before anyone updates
  for (std::size_t i = 0; i < controllers_.size(); ++i)
    if (Controller& c = *controllers_[i]; c.updates() && (presenting_ || !c.presentationOnly())) c.Update();
  scheduler_.Tick(time());
  for (auto& [name, animator] : animators_) animator->Update(deltaTime());

  // Everything due this frame goes together: a thousand floating numbers
  // expiring at once cost one pass, not a thousand.
  // The earliest due time is kept, so a frame with many numbers alive and none
  // due does not look at them all.
  const double now = time();
  if (!pendingDestroy_.empty() && nextDestroyDue_ <= now + 1e-9) {
    std::vector<SceneObject*> due;
    for (const PendingDestroy& p : pendingDestroy_)
      if (p.due <= now + 1e-9) due.push_back(p.obj);
    DestroyAll(due);
    nextDestroyDue_ = std::numeric_limits<double>::infinity();
    for (const PendingDestroy& p : pendingDestroy_) nextDestroyDue_ = std::min(nextDestroyDue_, p.due);
  }
  if (endOfFrame_) endOfFrame_();
  presenting_ = true;  // between frames (a scene's start, an operation called directly) everything shows as it is set
}

void Scene::Advance(double seconds) {
  long long frames = std::llround(seconds * kFramesPerSecond);
  for (long long i = 0; i < frames; ++i) RunFrame();
}

void Scene::Deliver(const InputEvent& e) {
  pointer_ = e.position;
  switch (e.kind) {
    case InputEvent::Kind::Back:
      backPressed_ = true;
      return;
    case InputEvent::Kind::Close:
      closeRequested_ = true;
      return;
    case InputEvent::Kind::TapAt:
      return;  // nothing under the pointer
    case InputEvent::Kind::Click:
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp: {
      SceneObject* b = DeliveryButtonFor(e.operation);
      if (!b || !b->button->interactable) return;
      const ButtonView& v = *b->button;
      const std::string& op = e.kind == InputEvent::Kind::Click       ? v.onClick
                              : e.kind == InputEvent::Kind::PointerDown ? v.onDown
                                                                        : v.onUp;
      if (!op.empty() && !Call(op) && Svc().log)
        Svc().log->Once("unbound:" + op, "button " + b->name() + " is bound to " + op + ", which nothing provides");
      return;
    }
  }
}

Animator& Scene::AnimatorOf(const std::string& objectName) {
  auto it = animators_.find(objectName);
  if (it == animators_.end()) it = animators_.emplace(objectName, std::make_unique<Animator>()).first;
  return *it->second;
}

void Scene::DestroyAfter(SceneObject* obj, double delay) {
  const double due = time() + delay;
  // Only ever lowered here: removals leave it early, and the frame that reaches it finds the true next one.
  nextDestroyDue_ = std::min(nextDestroyDue_, due);
  for (auto& p : pendingDestroy_)
    if (p.obj == obj) {  // already on its way out: the sooner time wins
      p.due = std::min(p.due, due);
      return;
    }
  pendingDestroy_.push_back({obj, due});
}

namespace {
bool Within(const SceneObject* obj, const SceneObject* root) {
  for (const SceneObject* o = obj; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

void Scene::DestroyAll(const std::vector<SceneObject*>& objects) {
  // Usually a handful of objects (the numbers and bursts of one frame): a
  // sorted list searched by halves beats hashing every parent of every behaviour.
  std::vector<const SceneObject*> doomed;
  doomed.reserve(objects.size());
  for (SceneObject* o : objects)
    if (o && o != &root_) doomed.push_back(o);
  if (doomed.empty()) return;
  const std::less<const SceneObject*> before;
  std::sort(doomed.begin(), doomed.end(), before);
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  auto isDoomed = [&](const SceneObject* o) { return std::binary_search(doomed.begin(), doomed.end(), o, before); };
  // Everything that goes, the doomed objects and all below them: a handful of
  // objects to list, where walking up from each of the scene's behaviours
  // to the root touched the whole tree at every destruction.
  std::vector<const SceneObject*> inside;
  std::vector<const SceneObject*> open(doomed.begin(), doomed.end());
  while (!open.empty()) {
    const SceneObject* o = open.back();
    open.pop_back();
    inside.push_back(o);
    for (const auto& child : o->children()) open.push_back(child.get());
  }
  std::sort(inside.begin(), inside.end(), before);
  inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
  auto within = [&](const SceneObject* o) { return o && std::binary_search(inside.begin(), inside.end(), o, before); };
  // Behaviours on the objects or below them go first, then pending destructions inside them.
  std::erase_if(controllers_, [&](const std::unique_ptr<Controller>& c) {
    if (!within(c->gameObject())) return false;
    scheduler_.Forget(c.get());
    ClearInstances(c.get());
    return true;
  });
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return within(p.obj); });
  // Each parent loses its doomed children in one pass; a doomed object under
  // another goes with it.
  std::vector<SceneObject*> parents;
  for (const SceneObject* o : doomed)
    if (o->parent() && !within(o->parent()) && std::find(parents.begin(), parents.end(), o->parent()) == parents.end())
      parents.push_back(o->parent());
  for (SceneObject* parent : parents)
    parent->RemoveChildrenIf([&](const SceneObject& child) { return isDoomed(&child); });
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj == &root_) return;
  // Behaviours on the object or below it go first, then pending destructions inside it.
  for (std::size_t i = controllers_.size(); i-- > 0;) {
    SceneObject* on = controllers_[i]->gameObject();
    if (on && Within(on, obj)) {
      scheduler_.Forget(controllers_[i].get());
      ClearInstances(controllers_[i].get());
      controllers_.erase(controllers_.begin() + static_cast<long>(i));
    }
  }
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return Within(p.obj, obj); });
  if (obj->parent()) obj->parent()->RemoveChild(obj);
}

void Scene::Register(std::string operation, std::function<void()> fn) { operations_[std::move(operation)] = std::move(fn); }

void Scene::RegisterInt(std::string operation, std::function<void(int)> fn) {
  intOperations_[std::move(operation)] = std::move(fn);
}

namespace {
/// Splits "Name:12" into the name and its argument; false if there is no valid argument.
bool SplitArgument(std::string_view operation, std::string_view& name, int& arg) {
  auto colon = operation.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view digits = operation.substr(colon + 1);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), arg);
  if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) return false;
  name = operation.substr(0, colon);
  return true;
}
}  // namespace

bool Scene::HasOperation(std::string_view operation) const {
  if (operations_.find(operation) != operations_.end()) return true;
  std::string_view name;
  int arg = 0;
  return SplitArgument(operation, name, arg) && intOperations_.find(name) != intOperations_.end();
}

bool Scene::Call(std::string_view operation) {
  delivered_.valid = false;  // an operation may show, hide, move or remove any button
  if (auto it = operations_.find(operation); it != operations_.end()) {
    auto fn = it->second;  // the operation may re-register itself
    fn();
    return true;
  }
  std::string_view name;
  int arg = 0;
  if (!SplitArgument(operation, name, arg)) return false;
  auto it = intOperations_.find(name);
  if (it == intOperations_.end()) return false;
  auto fn = it->second;
  fn(arg);
  return true;
}

std::vector<std::string> Scene::Operations() const {
  std::vector<std::string> out;
  for (const auto& [name, fn] : operations_) out.push_back(name);
  for (const auto& [name, fn] : intOperations_) out.push_back(name + ":N");
  return out;
}

void Scene::RegisterField(std::string name, std::function<std::string()> read) {
  fields_[std::move(name)] = Field{-1, std::move(read), {}};
}

void Scene::RegisterArrayField(std::string name, int size, std::function<std::string(int)> read) {
  fields_[std::move(name)] = Field{size, {}, std::move(read)};
}

bool Scene::ReadField(std::string_view name, std::string& out) const {
  auto open = name.find('[');
  if (open == std::string_view::npos) {
    auto it = fields_.find(name);
    if (it == fields_.end() || it->second.size >= 0) return false;
    out = it->second.read();
    return true;
  }
  if (name.back() != ']') return false;
  auto it = fields_.find(name.substr(0, open));
  if (it == fields_.end() || it->second.size < 0) return false;
  std::string_view digits = name.substr(open + 1, name.size() - open - 2);
  int index = -1;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || p != digits.data() + digits.size() || index < 0 || index >= it->second.size) return false;
  out = it->second.readAt(index);
  return true;
}

namespace {
void CollectButtons(SceneObject& o, std::string_view op, std::vector<SceneObject*>& out) {
  if (op.empty()) return;  // an unbound button is never "the button bound to" anything
  if (o.button && (o.button->onClick == op || o.button->onDown == op || o.button->onUp == op)) out.push_back(&o);
  for (auto& c : o.children()) CollectButtons(*c, op, out);
}
}  // namespace

std::vector<SceneObject*> Scene::ButtonsFor(std::string_view operation) {
  std::vector<SceneObject*> out;
  CollectButtons(root_, operation, out);
  return out;
}

namespace {
/// The first button bound to `op` in depth-first order whose object and
/// parents are all shown: a hidden branch (a closed panel, most of the tree)
/// is never entered.
SceneObject* FirstShownButton(SceneObject& o, std::string_view op) {
  if (!o.shown()) return nullptr;
  if (o.button && (o.button->onClick == op || o.button->onDown == op || o.button->onUp == op)) return &o;
  for (auto& c : o.children())
    if (SceneObject* found = FirstShownButton(*c, op)) return found;
  return nullptr;
}
}  // namespace

SceneObject* Scene::DeliveryButtonFor(std::string_view operation) {
  if (delivered_.valid && delivered_.operation == operation) return delivered_.button;
  delivered_.operation.assign(operation);
  delivered_.button = ShownButtonFor(operation);
  delivered_.valid = true;
  return delivered_.button;
}

SceneObject* Scene::ShownButtonFor(std::string_view operation) {
  if (operation.empty()) return nullptr;  // an unbound button is never "the button bound to" anything
  return FirstShownButton(root_, operation);
}

}  // namespace tb
