#include "core/online/star_album_bridge.h"

namespace Pelloran::Core::Online {

using Profile::StarAlbum;
using Profile::StarJournal;

StarAlbum StarAlbumBridge::Capture(const StarJournal& journal) {
    StarAlbum album;
    for (const auto& day : journal.Days) album.Days.push_back({day.Date, day.Count});
    for (const auto& halo : journal.Haloes) {
        if (album.Haloes.size() == HaloLimit) break;
        album.Haloes.push_back(halo);
    }
    for (const auto& wish : journal.Wishes) album.Wishes.push_back({wish.Hero, wish.First, wish.Second, wish.Third});
    for (const auto& medal : journal.Exhibition) album.Exhibition.push_back({medal.Hero, medal.Count, medal.Witnessed});
    album.EquippedHalo = journal.EquippedHalo;
    album.HaloRevision = journal.HaloRevision;
    album.Wear = journal.HaloChangePending;
    return album;
}

bool StarAlbumBridge::Import(StarJournal& journal, const StarAlbum& remote, const StarAlbum& sent) {
    if (!remote.Valid() || !remote.Owned(remote.EquippedHalo)) return false;

    // Entries only ever grow: the journal's normalisation keeps the best of each.
    StarJournal merged = journal;
    for (const auto& day : remote.Days) merged.Days.push_back({day.Date, day.Count});
    merged.Haloes.insert(merged.Haloes.end(), remote.Haloes.begin(), remote.Haloes.end());
    for (const auto& route : remote.Wishes)
        merged.Wishes.push_back({route.Hero, route.First, route.Second, route.Third});
    for (const auto& medal : remote.Exhibition) merged.Exhibition.push_back({medal.Hero, medal.Count, medal.Witnessed});

    // A change the server has not seen yet: worn on the device after the album went out.
    const bool unsent = journal.HaloChangePending && (!sent.Wear || sent.EquippedHalo != journal.EquippedHalo);
    if (unsent) {
        // Made again against the server's revision, so that the next upload is taken.
        merged.HaloRevision = remote.HaloRevision;
    } else if (remote.HaloRevision >= journal.HaloRevision) {
        merged.EquippedHalo = remote.EquippedHalo;
        merged.HaloRevision = remote.HaloRevision;
        merged.HaloChangePending = false;
    }
    merged.Normalize();
    journal = std::move(merged);
    return true;
}

} // namespace Pelloran::Core::Online
