# The hosted match test plays against the game server and builds its sessions from the server's own
# definitions, as the server does.
set(PELLORAN_TEST_LIBS pelloran_test_game_server pelloran_server_matches)
