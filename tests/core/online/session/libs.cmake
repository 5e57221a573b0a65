# The community tests write a finished match into the server's database, as its match host records one.
set(PELLORAN_TEST_LIBS pelloran_test_game_server pelloran_server_matches)
