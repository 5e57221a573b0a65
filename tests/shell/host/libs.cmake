# The results queue tests write a finished match into the server's database, as its match host records one.
set(PELLORAN_TEST_LIBS pelloran_platform_storage pelloran_platform_render pelloran_platform_input pelloran_test_game_server
    pelloran_server_matches)
set(PELLORAN_TEST_SHARDS 8)
