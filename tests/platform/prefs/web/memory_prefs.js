// Under node there is no IndexedDB: the page's record bookkeeping (web/prefs.js) runs over a map
// that outlives each store, so closing and reopening a store reads back what it wrote. Tests
// reach it through Module.skyflingTestPrefs.
Module.skyflingTestPrefs = {
  // A fresh, empty storage, as for a first visit.
  reset: function () {
    Module.skyflingTestPrefs.entries = new Map();
    Module.skyflingPrefs = skyflingPrefsOver(Module.skyflingTestPrefs.entries, function () {});
    delete Module.skyflingPrefsUnavailable;
  },
};
Module.skyflingTestPrefs.reset();
