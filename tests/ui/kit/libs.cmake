# The galleries and a few tests show the kit's widgets beside the meta game's art drawn with them.
set(PELLORAN_TEST_LIBS pelloran_screens_meta_art pelloran_screens_commerce_kit)
