# The galleries draw the arena badges, reward entries and growth journey rows beside the kit.
set(PELLORAN_BENCH_LIBS pelloran_screens_meta_art pelloran_screens_commerce_kit)
