// assetgen: draws and synthesises the whole asset tree.
//
//   assetgen --out DIR [--only NAME[,NAME...]] [--force] [--list] [--contact-sheets SHEETDIR]
//
// --contact-sheets also writes one labelled review PNG per sheet, atlas and font of the tree.
//
// Families whose recipe files are unchanged since their last run are skipped (stamps under
// DIR/.stamps). Families run in parallel; `after` orders a family behind the ones it reads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "review/contact.hpp"
#include "studio.hpp"

#ifndef ASSETGEN_SOURCE_DIR
#error "ASSETGEN_SOURCE_DIR must name tools/assetgen"
#endif

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// FNV-1a over the bytes of every recipe file (folders recursively, in path order), plus the
// studio's own frame so that a change there rebuilds everything.
std::uint64_t recipeHash(const Family& family) {
  // FNV-1a keeps a running 64-bit value: each byte is XORed in, then the product wraps modulo
  // 2^64. The result depends on byte order, so whatever feeds mix must come in a fixed order from
  // run to run.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& bytes) {
    for (unsigned char c : bytes) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  std::vector<fs::path> files;
  std::vector<std::string> sources = family.sources;
  sources.push_back("studio.hpp");
  sources.push_back("studio.cpp");
  for (const auto& s : sources) {
    fs::path p = fs::path(ASSETGEN_SOURCE_DIR) / s;
    if (fs::is_directory(p)) {
      for (auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (fs::exists(p)) {
      files.push_back(p);
    } else {
      // A listed source that does not exist still leaves its mark, so the hash changes once the
      // file appears and the family is rebuilt.
      mix("missing:" + s);
    }
  }
  // Directory iteration has no guaranteed order. Without this sort the same files could hash
  // differently on the next run and cause needless rebuilds.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    // The path goes in ahead of the content, so renaming or moving a recipe file changes the hash
    // even when its bytes stay the same.
    mix(f.string());
    mix(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return h;
}

fs::path stampPath(const fs::path& root, const Family& f) {
  return root / ".stamps" / f.name;
}

// A missing or unreadable stamp makes the extraction fail, which counts as out of date, so a
// family without a stamp gets built.
bool upToDate(const fs::path& root, const Family& f, std::uint64_t hash) {
  std::ifstream in(stampPath(root, f));
  std::uint64_t stored = 0;
  return in >> stored && stored == hash;
}

// The hash passed in was taken before the build. A recipe edited while its family is building
// therefore no longer matches the stamp on the next run.
void writeStamp(const fs::path& root, const Family& f, std::uint64_t hash) {
  fs::create_directories(root / ".stamps");
  std::ofstream(stampPath(root, f)) << hash << "\n";
}

// Empty items are dropped, so "a,,b" gives {a, b}. Spaces are kept as part of a name. An empty
// result means no filter to generate, which then takes every family.
std::set<std::string> splitNames(const std::string& csv) {
  std::set<std::string> out;
  std::stringstream ss(csv);
  for (std::string item; std::getline(ss, item, ',');)
    if (!item.empty()) out.insert(item);
  return out;
}

}  // namespace

int generate(const fs::path& root, bool force, const std::set<std::string>& only);

int main(int argc, char** argv) {
  fs::path root, contactDir;
  bool force = false, list = false;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that takes a value matches only when another argument follows. A trailing "--out"
    // thus falls through to the usage message and exit code 2.
    if (a == "--out" && i + 1 < argc)
      root = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only = splitNames(argv[++i]);
    else if (a == "--force")
      force = true;
    else if (a == "--list")
      list = true;
    else if (a == "--contact-sheets" && i + 1 < argc)
      contactDir = argv[++i];
    else {
      std::fprintf(stderr,
                   "usage: assetgen --out DIR [--only NAME,...] [--force] [--list] [--contact-sheets DIR]\n");
      return 2;
    }
  }
  const auto& all = families();
  if (list) {
    for (const auto& f : all) std::printf("%s\n", f.name.c_str());
    return 0;
  }
  if (root.empty()) {
    std::fprintf(stderr, "assetgen: --out DIR is required\n");
    return 2;
  }
  fs::create_directories(root);
  const int rc = generate(root, force, only);
  // Sheets are drawn only from a tree that generated without failures. A run in which everything
  // was up to date also returns 0 and gets here.
  if (rc == 0 && !contactDir.empty()) {
    try {
      const int n = kit::writeContactSheets(root, contactDir);
      std::printf("assetgen: %d contact sheets in %s\n", n, contactDir.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: contact sheets FAILED: %s\n", e.what());
      return 1;
    }
  }
  return rc;
}

int generate(const fs::path& root, bool force, const std::set<std::string>& only) {
  const auto& all = families();
  // Pick the families to run; `after` dependencies of a chosen family run too.
  std::map<std::string, const Family*> byName;
  for (const auto& f : all) byName[f.name] = &f;
  std::vector<const Family*> chosen;
  for (const auto& f : all)
    if (only.empty() || only.count(f.name)) chosen.push_back(&f);

  struct Job {
    const Family* family;
    std::uint64_t hash;
    bool skip;
  };
  std::vector<Job> jobs;
  // Hashing and stamp checks finish before any thread starts, so the workers can read jobs without
  // the lock. With force the stamp is not even opened.
  for (auto* f : chosen) {
    auto h = recipeHash(*f);
    jobs.push_back({f, h, !force && upToDate(root, *f, h)});
  }
  const auto started = std::chrono::steady_clock::now();
  std::mutex m;
  std::condition_variable cv;
  std::set<std::string> done;
  // Skipped families count as done from the start, otherwise jobs ordered behind them would wait
  // for something that never runs.
  for (auto& j : jobs)
    if (j.skip) done.insert(j.family->name);
  std::atomic<int> failures{0};
  // taken, done and remaining are shared by the workers and touched only under m once the threads
  // run. vector<bool> packs its flags, so even different elements need the lock.
  std::vector<bool> taken(jobs.size(), false);
  int remaining = 0;
  for (auto& j : jobs) remaining += j.skip ? 0 : 1;
  if (remaining == 0) {
    std::printf("assetgen: all %zu families up to date\n", jobs.size());
    std::fflush(stdout);
    return 0;
  }

  // A job is held back only by `after` names that are among this run's jobs and not yet done. If B
  // names A, B waits while A is building but starts at once when A was skipped. Names in `after`
  // must not form a cycle, as those jobs would wait for each other forever. Call with m held.
  auto ready = [&](const Job& j) {
    for (const auto& dep : j.family->after)
      if (byName.count(dep) && !done.count(dep)) {
        bool depChosen =
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& o) { return o.family->name == dep; });
        if (depChosen) return false;
      }
    return true;
  };

  auto worker = [&]() {
    for (;;) {
      std::size_t pick = jobs.size();
      {
        std::unique_lock lock(m);
        // The predicate repeats the conditions used below under the same lock. Once the wait ends
        // with work remaining, the search is sure to find a job and pick is a valid index.
        cv.wait(lock, [&] {
          if (remaining == 0) return true;
          for (std::size_t i = 0; i < jobs.size(); ++i)
            if (!jobs[i].skip && !taken[i] && ready(jobs[i])) return true;
          return false;
        });
        if (remaining == 0) return;
        for (std::size_t i = 0; i < jobs.size(); ++i)
          if (!jobs[i].skip && !taken[i] && ready(jobs[i])) {
            pick = i;
            taken[i] = true;
            break;
          }
      }
      const Job& j = jobs[pick];
      auto t0 = std::chrono::steady_clock::now();
      bool ok = true;
      try {
        // Runs without the lock, which is what lets families build side by side. An exception
        // leaving the thread function would end the whole program, so it is turned into a failure
        // here.
        j.family->build(Context{root});
      } catch (const std::exception& e) {
        ok = false;
        std::fprintf(stderr, "assetgen: %s FAILED: %s\n", j.family->name.c_str(), e.what());
      }
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                    .count();
      {
        std::lock_guard lock(m);
        if (ok) {
          writeStamp(root, *j.family, j.hash);
          std::printf("assetgen: %-28s done in %lld ms\n", j.family->name.c_str(),
                      static_cast<long long>(ms));
        } else {
          ++failures;
        }
        std::fflush(stdout);
        // A failed family is marked done and counted off too, so the jobs behind it still run and
        // the workers can finish.
        done.insert(j.family->name);
        --remaining;
      }
      // One finished family may release several jobs, and the last one must wake every sleeping
      // worker so that it can return.
      cv.notify_all();
    }
  };
  // hardware_concurrency may report 0 when the number is unknown; at least one worker is needed or
  // nothing would be built.
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  auto total =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count();
  // The first number is jobs minus skipped ones: 10 jobs with 7 skipped print "3 of 10". Failed
  // families are included and show up through the suffix.
  std::printf(
      "assetgen: %d of %zu families built in %lld ms%s\n",
      static_cast<int>(jobs.size()) -
          [&] {
            int s = 0;
            for (auto& j : jobs) s += j.skip;
            return s;
          }(),
      jobs.size(), static_cast<long long>(total), failures ? " (with failures)" : "");
  return failures ? 1 : 0;
}
