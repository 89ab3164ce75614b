// A Storage as the browser's, in memory, that may be told to refuse: all
// writes, or the write numbered `refuseAt` (counting from 0). Every write
// is logged, so that a test can look at the storage between any two.
export function memoryStorage() {
  const items = new Map();
  return {
    items,
    full: false,
    refuseAt: -1,
    writes: 0,
    log: [],
    reads: 0,
    get length() {
      return items.size;
    },
    key: (index) => [...items.keys()][index] ?? null,
    getItem(key) {
      this.reads += 1;
      return items.has(key) ? items.get(key) : null;
    },
    setItem(key, value) {
      const number = this.writes;
      this.writes += 1;
      if (this.full || number === this.refuseAt) {
        throw new Error('QuotaExceededError');
      }
      items.set(key, String(value));
      this.log.push(['set', key, String(value)]);
    },
    removeItem(key) {
      items.delete(key);
      this.log.push(['remove', key]);
    },
  };
}

// The storage as it was after the first `count` writes of `log`, over
// what it held before them.
export function replayed(before, log, count) {
  const storage = memoryStorage();
  for (const [key, value] of before) {
    storage.items.set(key, value);
  }
  for (const [kind, key, value] of log.slice(0, count)) {
    if (kind === 'set') {
      storage.items.set(key, value);
    } else {
      storage.items.delete(key);
    }
  }
  return storage;
}
