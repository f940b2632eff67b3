// Prefs: the engine's settings store, a persistent key-value store of int,
// float and string values that survives restarts.
//
// Reads come from memory; every write is committed to an SQLite file in its own
// transaction before the call returns, so a value set just before the process
// is killed is there on the next start. A value stored with another type reads
// as the caller's default, as the game expects. A damaged store file is moved
// aside and replaced by an empty store rather than stopping the game; one that
// can only be read is read, and the game is told once that nothing is saved.
// A group of writes can be made one transaction (RunInTransaction): on disk
// and in memory it happens whole or not at all. A file that another program
// holds locked does not lose writes: after the first one that finds it held
// (which waits the busy timeout), writes and groups wait in memory without
// waiting for the lock, the game is told once, and they are written to the
// file together, in one transaction, as soon as it is free (Pump, Save).
// A file SQLite can never write though the game may write it, or one that is
// damaged, is set aside with every row that still reads copied into the new
// store, and the log says how many.
// Meant for the main thread; other threads may read without harm (a write from
// another thread waits until a running transaction has ended).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kick {

enum class PrefType { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefType type;
  int intValue;
  float floatValue;
  std::string stringValue;
};

class Prefs {
 public:
  // The engine opens <data folder>/prefs.sqlite at start. Opening again closes
  // the previous store first.
  static void Open(const std::filesystem::path& databaseFile);
  // A store that forgets everything at exit (tests). Until Open is called, and
  // after Close, this is the store in use.
  static void OpenInMemory();
  static void Close();

  // How long a write waits for another program holding the file's lock before
  // it fails (2 s by default). Takes effect at the next Open; tests that hold
  // the lock on purpose lower it so they do not wait it out.
  static void SetBusyTimeout(int milliseconds);

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Every write is already committed; this writes again any value whose write
  // failed (a locked or full disk) and folds the write-ahead log into the main
  // file, which keeps it short. Cheap.
  static void Save();

  // A store file that can be read but not written (a read-only data folder or
  // file): its values are loaded, writes stay in memory, and opening it said
  // once that progress cannot be saved.
  static bool IsReadOnly();

  // Once a frame (the engine calls it): writes kept while the file was held
  // by another program are tried again, about once a second, without
  // waiting for the lock.
  static void Pump();

  // Runs `writes` so that every Set/Delete it makes reaches the file in one
  // committed transaction: a purchase that debits and unlocks can never be
  // left half done by a kill. Reads inside see the writes made so far.
  // If `writes` throws, every value it set or deleted is put back, in memory
  // and on disk, and the exception goes on to the caller. A transaction run
  // inside another one is part of it, but a throw inside the inner one undoes
  // only the inner one's writes. When the file is held by another program the
  // group is kept in memory and written whole by a later retry: true. Returns
  // false (and logs why) when the writes could not be committed for another
  // reason; nothing of them is kept then, not even in memory, so the game
  // never shows a purchase the file does not have. A store with no
  // file to write (in memory, read-only) keeps the writes in memory: true.
  static bool RunInTransaction(const std::function<void()>& writes);

  // Every entry, sorted by key (the runner's `dump prefs`).
  static std::vector<PrefEntry> All();
};

}  // namespace kick
