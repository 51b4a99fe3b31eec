// Progress and settings live in the browser's IndexedDB: the data folder is mounted there and
// read back before the game starts, so the first scene already sees the saved progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = '/home/web_user/.local/share';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  Module.addRunDependency('rc-storage');
  FS.syncfs(true, function (err) {
    if (err) console.log('storage: cannot read saved progress (' + err + ')');
    Module.removeRunDependency('rc-storage');
  });
});

// A write becomes durable once it is in IndexedDB. Writes come in bursts (a file, then its
// rename), so one flush runs at a time and another follows if anything changed meanwhile.
Module.rcFlushing = false;
Module.rcFlushAgain = false;
Module.rcFlush = function () {
  if (Module.rcFlushing) { Module.rcFlushAgain = true; return; }
  Module.rcFlushing = true;
  FS.syncfs(false, function (err) {
    Module.rcFlushing = false;
    if (err) console.log('storage: cannot save (' + err + ')');
    else console.log('storage: saved');
    if (Module.rcFlushAgain) { Module.rcFlushAgain = false; Module.rcFlush(); }
  });
};
