// Keeps the whole site in the browser's cache so the game starts without a network. The cache is
// named after the build; a new build's worker fills its own cache and drops the old ones.
const CACHE = "sniper-@VERSION@";
const FILES = [
  "./", "index.html", "page.js", "page.css", "manifest.webmanifest",
  "sniper.js", "sniper.wasm", "sniper.data",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("sniper-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cached files first (the query of a page address, ?autoplay and the like, does not matter);
// anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request)));
});
