// A process killed part-way through a cloud load keeps the old record or the
// new one, never a mixture: the 152 values go in as one store transaction.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "ScratchDir.h"
#include "platform/Services.h"
#include "platform/SqliteSettingsStore.h"
#include "state/Stored.h"
#include "sync/SaveText.h"

namespace tb {
namespace {

/// Passes every call to the store on disk and ends the process, as a kill
/// would, at the `dieAt`-th write.
class DyingStore final : public SettingsStore {
public:
  DyingStore(SettingsStore& inner, int dieAt) : inner_(inner), dieAt_(dieAt) {}
  bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
  int GetInt(std::string_view k, int d) const override { return inner_.GetInt(k, d); }
  float GetFloat(std::string_view k, float d) const override { return inner_.GetFloat(k, d); }
  std::string GetString(std::string_view k, std::string_view d) const override { return inner_.GetString(k, d); }
  void SetInt(std::string_view k, int v) override { Wrote(), inner_.SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { Wrote(), inner_.SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { Wrote(), inner_.SetString(k, v); }
  void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void Save() override { inner_.Save(); }
  std::vector<std::string> Keys() const override { return inner_.Keys(); }
  bool KindOf(std::string_view k, StoredKind& kind) const override { return inner_.KindOf(k, kind); }

protected:
  void BeginGroup() override {
    if (depth_++ == 0) group_.emplace(inner_);
  }
  bool EndGroup() override {
    if (--depth_ > 0) return true;
    bool ok = group_->Commit();
    group_.reset();
    return ok;
  }

private:
  void Wrote() {
    if (++writes_ == dieAt_) _exit(0);  // no destructor, no commit: a kill
  }
  SettingsStore& inner_;
  int dieAt_;
  int writes_ = 0;
  int depth_ = 0;
  std::optional<StoreTransaction> group_;
};

/// Every one of the 152 values equals `gold` in the gold field and `level` in attackLv.
struct Record {
  double gold, attackLv;
};

Record ReadRecord(const std::string& path) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  EXPECT_NE(store, nullptr) << error;
  Svc().store = store.get();
  Record r{StoredValue::ReadDouble("gold", -1), StoredValue::ReadDouble("attackLv", -1)};
  Svc().store = nullptr;
  return r;
}

TEST(CloudLoadKillTest, AKillDuringTheLoadLeavesTheOldRecordWhole) {
  for (int dieAt : {1, 12, 80, 151, 152, 0}) {
    SCOPED_TRACE(dieAt);
    test::ScratchDir dir;
    const std::string path = dir.File("settings.db");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto disk = SqliteSettingsStore::Open(path, error);
      if (!disk) _exit(3);
      Svc().store = disk.get();
      StoredValue::WriteDouble("gold", 10);
      StoredValue::WriteDouble("attackLv", 10);
      SaveText::Values values = SaveText::Current();
      values[11] = 20;  // gold, before the point of death
      values[18] = 20;  // attackLv
      DyingStore dying(*disk, dieAt);
      Svc().store = &dying;
      SaveText::Apply(values, SaveText::GemRule::Cap);
      Svc().store = disk.get();
      disk.reset();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Record r = ReadRecord(path);
    // Killed anywhere inside the load: the old record; left to finish (0): the new one.
    const double want = dieAt == 0 ? 20 : 10;
    EXPECT_EQ(r.gold, want);
    EXPECT_EQ(r.attackLv, want);
  }
}

}  // namespace
}  // namespace tb
