#pragma once

#include "core/profile/star_album.h"
#include "core/profile/star_journal.h"

namespace Pelloran::Core::Online {

// Between the star journal of the profile and the star album the server keeps of it.
struct StarAlbumBridge {
    static constexpr size_t HaloLimit = 128;

    // The album of the journal; the pending halo change travels as Wear.
    static Profile::StarAlbum Capture(const Profile::StarJournal& journal);

    // Unites the server's album into the journal. The worn halo: a change made on the device after
    // `sent` stays pending against the server's revision; otherwise the server's halo is taken unless
    // the journal holds a newer revision. False, with the journal untouched, for an album that is
    // not valid or does not own the halo it wears.
    static bool Import(Profile::StarJournal& journal, const Profile::StarAlbum& remote, const Profile::StarAlbum& sent);
};

} // namespace Pelloran::Core::Online
