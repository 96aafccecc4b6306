// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker (sw.js) keeps every file of the site in a cache of
// its version. A new version is installed on a visit in the background;
// once it has taken over, the page reloads from it at once, unless a field
// has been typed into, so that an old page never runs on with new files
// and nothing the user typed is lost (the new version then shows at the
// next visit).

let typed = false;
document.addEventListener('input', () => { typed = true; }, { capture: true });

export function registerServiceWorker() {
    if (!('serviceWorker' in navigator))
        return;
    const hadController = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (hadController && !typed)
            window.location.reload();
    });
    navigator.serviceWorker.register('sw.js').catch(() => {
        // Served where workers are not allowed: the page works online.
    });
}
