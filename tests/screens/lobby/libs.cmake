# The lobby home composes the star chart's own tile, as the shell does.
set(PELLORAN_TEST_LIBS pelloran_screens_chart)
