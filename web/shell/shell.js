// The page around the game: loading, the audio unlock on the first touch, the
// phone's back key, and the stand-ins a phone's host would give (a rewarded
// clip, a rating card, the exit question, sharing a picture). The game calls in
// through window.woofShell (web/browser/PageBrowser.cpp).
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(window.location.search);
  const clipSeconds = Math.max(0.2, Number(params.get("clip")) || 5);

  function show(el) { el.classList.remove("hidden"); }
  function hide(el) { el.classList.add("hidden"); }

  let toastTimer = 0;
  function toast(text) {
    const el = $("toast");
    el.textContent = text;
    show(el);
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => hide(el), 2600);
  }

  // --- Audio: browsers keep sound silent until the first touch or key. ---
  function audioContext() {
    return window.Module && Module.SDL2 ? Module.SDL2.audioContext : undefined;
  }
  function unlockAudio() {
    const context = audioContext();
    if (context && context.state === "suspended") context.resume().catch(() => {});
    if (context && context.state === "running") {
      for (const type of unlockEvents) window.removeEventListener(type, unlockAudio, true);
    }
  }
  const unlockEvents = ["pointerdown", "touchend", "mousedown", "keydown"];
  for (const type of unlockEvents) window.addEventListener(type, unlockAudio, true);

  // --- The phone's back key: the browser's back steps become the game's. ---
  let backTrap = false;
  function armBack() {
    if (backTrap) return;
    backTrap = true;
    history.pushState({ woofdales: true }, "");
  }
  window.addEventListener("popstate", () => {
    if (!backTrap) return;
    backTrap = false;
    if (window.Module && Module._woof_back_key) Module._woof_back_key();
    armBack();
  });

  // --- The stand-ins. ---
  let videoDone = null;
  let videoTimer = 0;
  function endVideo(code) {
    if (!videoDone) return;
    cancelAnimationFrame(videoTimer);
    hide($("video"));
    const done = videoDone;
    videoDone = null;
    done(code);
  }
  $("video-close").addEventListener("click", () => endVideo(1));

  let rateTimer = 0;
  $("rate-paws").addEventListener("click", (event) => {
    const paws = Number(event.target.dataset.paws || 0);
    if (!paws) return;
    for (const b of $("rate-paws").children) b.classList.toggle("on", Number(b.dataset.paws) <= paws);
    $("rate-text").textContent = paws >= 4 ? "Thank you! Your puppy wags its tail." : "Thank you! We will make it better.";
    clearTimeout(rateTimer);
    rateTimer = setTimeout(() => hide($("rate")), 1400);
  });
  $("rate-close").addEventListener("click", () => hide($("rate")));

  let exitAnswer = null;
  function answerExit(leave) {
    hide($("exit"));
    const answer = exitAnswer;
    exitAnswer = null;
    if (answer) answer(leave);
  }
  $("exit-stay").addEventListener("click", () => answerExit(false));
  $("exit-leave").addEventListener("click", () => answerExit(true));
  $("bye-again").addEventListener("click", () => window.location.reload());

  window.woofShell = {
    playVideo(key, done) {
      if (videoDone) endVideo(1);
      videoDone = done;
      show($("video"));
      const start = performance.now();
      const tick = (now) => {
        const part = Math.min(1, (now - start) / (clipSeconds * 1000));
        $("video-fill").style.width = (part * 100).toFixed(1) + "%";
        if (part >= 1) endVideo(0);
        else videoTimer = requestAnimationFrame(tick);
      };
      videoTimer = requestAnimationFrame(tick);
    },
    async sharePicture(bytes, name) {
      const blob = new Blob([bytes], { type: "image/png" });
      const file = typeof File === "function" ? new File([blob], name, { type: "image/png" }) : null;
      if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
        try {
          await navigator.share({ files: [file], title: "My Woofdales puppy" });
          return;
        } catch (e) {
          if (e && e.name === "AbortError") return;  // the player closed the sheet
        }
      }
      // No share sheet: the picture is offered as a download.
      const url = URL.createObjectURL(blob);
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
      toast("A picture of your puppy is saved: " + name);
      window.woofShell.lastShared = { name, size: bytes.length };
    },
    openRating() {
      for (const b of $("rate-paws").children) b.classList.remove("on");
      $("rate-text").textContent = "Tap the paws to tell us.";
      show($("rate"));
    },
    askExit(answer) {
      exitAnswer = answer;
      show($("exit"));
    },
    gameEnded() {
      backTrap = false;
      show($("bye"));
    },
    gameStarted() {
      if (window.woofShell.lost) {
        Module._woof_page_lost();
        return;
      }
      hide($("boot"));
      armBack();
      $("canvas").focus();
    },
    gameFailed(why) {
      show($("boot"));
      $("boot-text").textContent = "The game could not start: " + why;
    },
  };

  // --- Loading. ---
  const logLines = [];
  window.Module = {
    canvas: $("canvas"),
    print: (text) => { logLines.push(text); console.log(text); },
    printErr: (text) => { logLines.push(text); console.warn(text); },
    logLines,
    setStatus(text) {
      const m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) $("boot-fill").style.width = ((100 * Number(m[1])) / Number(m[3])).toFixed(1) + "%";
    },
    monitorRunDependencies(left) {
      if (left === 0) $("boot-fill").style.width = "100%";
    },
    onAbort(what) {
      window.woofShell.gameFailed(String(what));
    },
  };
  // Ask the browser to keep the player's progress even when space runs short.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // --- One tab at a time: the game starts once this tab holds the lock. ---
  let started = false;
  function startGame() {
    if (started) return;
    started = true;
    hide($("elsewhere"));
    for (const src of ["woofdales-data.js", "woofdales.js"]) {
      const script = document.createElement("script");
      script.src = src;
      script.async = false; // in this order: the data loader first
      document.body.appendChild(script);
    }
  }
  // Another tab took the game: this one stops writing at once and says where it went.
  function lostToAnotherTab() {
    window.woofShell.lost = true; // no more writes from this tab
    if (window.Module && Module.calledRun && Module._woof_page_lost) Module._woof_page_lost();
    hide($("boot"));
    $("elsewhere-title").textContent = "Your puppy went to play in another tab";
    $("elsewhere-play").onclick = () => window.location.reload();
    show($("elsewhere"));
  }
  function holdLock(options) {
    return navigator.locks.request("woofdales-game", options, (lock) => {
      if (!lock) return false;
      startGame();
      return new Promise(() => {}); // held while the page lives
    });
  }
  if (navigator.locks && navigator.locks.request) {
    holdLock({ ifAvailable: true })
      .then((held) => {
        if (held !== false) return;
        hide($("boot"));
        show($("elsewhere"));
        $("elsewhere-play").onclick = () => {
          holdLock({ steal: true }).catch(lostToAnotherTab);
        };
      })
      .catch(lostToAnotherTab);
  } else {
    startGame();
  }
})();
