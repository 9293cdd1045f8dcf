// The page around the game: checks what the browser offers, keeps one copy of the game running
// per browser, turns the address's parameters into the game's command line, shows the download,
// mounts the saved game's folder from the browser's storage and copies it back after each save
// and when the page is hidden.
//
// Address parameters (for tests and demos):
//   ?seed=N  ?clock=ISO  ?ads=simulated|instant|unavailable|failing  ?autoplay  ?autoplay-rounds=N
//   ?script=URL    an automation script, fetched and run as with --script
//   ?prefs=URL     a JSON save loaded into the store before start, as with --prefs
//   ?pixel-ratio=R the highest pixel ratio the canvas is drawn at (default: the quality setting's)
"use strict";
(function () {
  const DATA = "/data";
  const SECOND_COPY =
    "另一个游戏窗口正在运行。请先关闭它。<br>Another copy of the game is running in another tab or window of this browser; close it first.";
  const NO_WEBGL2 =
    "此浏览器不支持 WebGL 2。<br>This game needs WebGL 2, which this browser does not offer or has turned off. " +
    "A current Chrome, Firefox, Edge or Safari has it.";

  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");
  const params = new URLSearchParams(location.search);

  // What tests read: the game's output, how far it got, and how often storage was written.
  const page = (window.sniperPage = {log: [], state: "loading", syncs: 0, readyAt: null, error: null});

  function fail(html, state) {
    page.state = state;
    page.error = message.textContent = "";
    message.innerHTML = html;
    page.error = message.textContent;
    message.hidden = false;
    cover.classList.add("failed");
    cover.classList.remove("gone");
  }

  // ---- No page gestures on the game: scrolling, pinch zoom, double-tap zoom, the context menu.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, (e) => { if (e.cancelable && e.target === canvas) e.preventDefault(); }, {passive: false});
  document.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, {passive: false});

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // One running copy per browser, as on the desktop where the saved game's file is locked: the
  // lock is held for as long as the page lives.
  function holdLock() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve) => {
        navigator.locks.request("sniper-running-copy", {ifAvailable: true}, (lock) => {
          resolve(!!lock);
          return lock ? new Promise(() => {}) : undefined;
        });
      });
    }
    if (!window.BroadcastChannel) return Promise.resolve(true);
    // Without Web Locks: ask the other pages, and answer for this one once running.
    const channel = new BroadcastChannel("sniper-running-copy");
    let running = false;
    channel.onmessage = (e) => { if (e.data === "anyone?" && running) channel.postMessage("here"); };
    return new Promise((resolve) => {
      let answered = false;
      const onAnswer = (e) => { if (e.data === "here") answered = true; };
      channel.addEventListener("message", onAnswer);
      channel.postMessage("anyone?");
      setTimeout(() => {
        channel.removeEventListener("message", onAnswer);
        running = !answered;
        resolve(!answered);
      }, 400);
    });
  }

  function commandLine() {
    const args = ["--data-dir", DATA, "--resources", "/Resources"];
    for (const name of ["seed", "clock", "ads", "autoplay-rounds", "frames", "seconds"])
      if (params.has(name)) args.push("--" + name, params.get(name));
    if (params.has("autoplay")) args.push("--autoplay");
    return args;
  }

  async function fetchText(url) {
    const response = await fetch(url, {cache: "no-store"});
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    return response.text();
  }

  // Copies the data folder to storage; a request during a copy makes one more copy after it.
  let syncing = false, again = false;
  page.syncIdle = () => !syncing && !again;
  function syncDataFolder() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      page.syncs++;
      if (err) console.warn("STORAGE: saving the data folder failed", err);
      if (again) {
        again = false;
        syncDataFolder();
      }
    });
  }

  async function start() {
    const args = commandLine();
    const files = {};
    try {
      if (params.has("script")) {
        files["/tmp/script.txt"] = await fetchText(params.get("script"));
        args.push("--script", "/tmp/script.txt");
      }
      if (params.has("prefs")) {
        files["/tmp/prefs.json"] = await fetchText(params.get("prefs"));
        args.push("--prefs", "/tmp/prefs.json");
      }
    } catch (e) {
      fail("无法读取 / Cannot read " + e.message, "failed");
      return;
    }
    window.Module = {
      canvas: canvas,
      arguments: args,
      sniperPixelRatioCap: params.has("pixel-ratio") ? Number(params.get("pixel-ratio")) : 2.0,
      print: (text) => { page.log.push(text); console.log(text); },
      printErr: (text) => { page.log.push(text); console.warn(text); },
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
        if (m) fill.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
        status.textContent = text ? text.replace(/\(.*\)/, "").trim() || "Loading…" : "Starting…";
      },
      preRun: [() => {
        for (const [path, text] of Object.entries(files)) FS.writeFile(path, text);
        FS.mkdir(DATA);
        FS.mount(IDBFS, {}, DATA);
        Module.addRunDependency("data-folder");
        FS.syncfs(true, (err) => {
          if (err) console.warn("STORAGE: reading the data folder failed", err);
          Module.removeRunDependency("data-folder");
        });
      }],
      sniperSyncDataFolder: syncDataFolder,
      sniperSetPixelRatioCap: (cap) => { if (!params.has("pixel-ratio")) Module.sniperPixelRatioCap = cap; },
      sniperReady: () => {
        page.state = "running";
        page.readyAt = performance.now();
        cover.classList.add("gone");
      },
      onAbort: (what) => fail("游戏出错 / The game stopped: " + what, "failed"),
      onExit: (code) => {
        page.state = "ended";
        page.exitCode = code;
      },
    };
    // Leaving the page (another app, the tab closed) is losing focus and quitting: the game
    // saves then, and the save is copied to storage before the page may be frozen.
    const tell = (visible) => { if (Module.calledRun && Module._sniper_page_visibility) Module._sniper_page_visibility(visible ? 1 : 0); };
    document.addEventListener("visibilitychange", () => tell(document.visibilityState === "visible"));
    window.addEventListener("pagehide", () => tell(false));
    window.addEventListener("pageshow", (e) => { if (e.persisted) tell(true); });

    // Automation from the page's console or a test driver: runs a script, returns its output.
    page.run = (text) => Module.ccall("sniper_run_script", "string", ["string"], [text]);
    page.frameReport = () => JSON.parse(Module.ccall("sniper_frame_report", "string", [], []));
    // The centre of a UI object in page (CSS) pixels, for tests that touch it.
    page.locate = (path) => {
      const at = JSON.parse(Module.ccall("sniper_locate", "string", ["string"], [path]));
      if (at.error) return at;
      const box = canvas.getBoundingClientRect();
      return {x: box.left + (at.x * box.width) / at.screenWidth, y: box.top + box.height - (at.y * box.height) / at.screenHeight};
    };

    const script = document.createElement("script");
    script.src = "sniper.js";
    script.onerror = () => fail("无法下载游戏 / The game could not be downloaded.", "failed");
    document.body.appendChild(script);
  }

  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("OFFLINE: no service worker", e));

  if (!hasWebGL2()) {
    fail(NO_WEBGL2, "no-webgl2");
    return;
  }
  holdLock().then((mine) => (mine ? start() : fail(SECOND_COPY, "refused")));
})();
