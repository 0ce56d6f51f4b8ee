#!/usr/bin/env bash
# A tour of the program's screens at 1920 x 1080 and at 1024 x 768, each on a virtual display of its own, driven by
# the frame scripts of tools/tour/, with a picture of each screen:
#
#   frontend.txt  a first start: the language choice, the main menu, the single player setup, the multiplayer
#                 menu, the settings' pages and the credits
#   game.txt      a game as FRA from 4 March 1805: the start view, a province's, an army's and a navy's panels,
#                 each tab of the country screen, a diplomatic request, the ledger's pages, the game menu, the
#                 message log, the console and a tooltip
#   host.txt and guest.txt   a game set up between two programs on this machine, with chat
#   lobby.txt     the lobby screens, logged in to a lobby server started on the loopback (left out when the
#                 lobby's port is taken or the server is not built)
#
#   tools/tour.sh [--short] [FOLDER]
#
# It builds nothing: it runs build/source/application/talvora (TALVORA_BUILD names another build folder). The
# pictures go to FOLDER/1920x1080 and FOLDER/1024x768 (default build/tour), the user folders of the programs to
# FOLDER/users. --short tours the front end at 1024 x 768 alone. At the end it prints every line of the error
# logs (error.log, system_error.log) of the user folders and fails when there is one, or when a program failed.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALVORA_BUILD:-$root/build}"
game="$build/source/application/talvora"
lobby="$build/source/lobbyserver/talvora-lobby"
scripts="$root/tools/tour"
sizes=(1920x1080 1024x768)
parts=(frontend game multiplayer lobby)
# TOUR_SIZES and TOUR_PARTS pick some of them, for example TOUR_PARTS="game lobby".
read -r -a sizes <<<"${TOUR_SIZES:-${sizes[*]}}"
read -r -a parts <<<"${TOUR_PARTS:-${parts[*]}}"
if [ "${1:-}" = "--short" ]; then
	sizes=(1024x768)
	parts=(frontend)
	shift
fi
out="${1:-$build/tour}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if [ ! -x "$game" ]; then
	echo "tour: $game is not built (cmake --build build --target talvora)" >&2
	exit 1
fi
if ! command -v Xvfb >/dev/null; then
	if [ "$(id -u)" -ne 0 ]; then
		echo "tour: Xvfb is missing (apt-get install xvfb)" >&2
		exit 1
	fi
	DEBIAN_FRONTEND=noninteractive apt-get install -y xvfb >/dev/null || exit 1
fi

failed=0
xvfb_pid=
lobby_pid=
cleanup()
{
	[ -n "$lobby_pid" ] && kill -TERM "$lobby_pid" 2>/dev/null && wait "$lobby_pid" 2>/dev/null
	[ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
	lobby_pid=
	xvfb_pid=
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts a virtual display of the size on the first free display number; its number in "display".
start_display()
{
	local size="$1" number
	for number in $(seq 140 199); do
		[ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
		Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
		xvfb_pid=$!
		for _ in $(seq 50); do
			[ -e "/tmp/.X11-unix/X$number" ] && break
			kill -0 "$xvfb_pid" 2>/dev/null || break
			sleep 0.1
		done
		if [ -e "/tmp/.X11-unix/X$number" ]; then
			display=":$number"
			return 0
		fi
		xvfb_pid=
	done
	echo "tour: no virtual display could be started" >&2
	return 1
}

# The user folder of a program: fresh, with settings of the size (and the extra lines given).
make_user()
{
	local home="$1" size="$2" extra="$3"
	rm -rf "$home"
	mkdir -p "$home/Kestrun/Tour"
	printf 'graphics = { size = { x = %s y = %s } fullScreen = no }\n%b' "${size%x*}" "${size#*x}" "$extra" \
		>"$home/Kestrun/Tour/settings.txt"
}

# Writes the frame script with its pictures in the folder into the events folder.
make_events()
{
	local name="$1" pictures="$2" events="$3"
	sed "s#SHOTS#$pictures#g" "$scripts/$name.txt" >"$events/$name.txt"
}

# Runs the program as the user Tour of the home folder on the display with the words; its output in the home
# folder's output.txt.
run_game()
{
	local home="$1"
	shift
	(cd "$root/data" && env XDG_DATA_HOME="$home" DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
		LIBGL_ALWAYS_SOFTWARE=1 TALVORA_OWN_FONTS_ONLY=1 TALVORA_TEST_PORT_SHIFT="$port_shift" \
		timeout 2400 "$game" user=Tour "$@" >"$home/output.txt" 2>&1)
}

# Notes a program that failed, with the end of its output.
check_run()
{
	local status="$1" what="$2" home="$3"
	if [ "$status" -ne 0 ]; then
		echo "tour: $what ended with exit code $status:" >&2
		tail -n 5 "$home/output.txt" >&2
		failed=1
	fi
}

# True when nothing listens on the UDP port.
udp_port_free()
{
	! ss -Hlun "sport = :$1" 2>/dev/null | grep -q .
}

# Starts a lobby server in its own folder under the users folder, with the account "tour"; false when it cannot.
start_lobby()
{
	local home="$1"
	if [ ! -x "$lobby" ]; then
		echo "tour: the lobby is left out: $lobby is not built" >&2
		return 1
	fi
	if ! udp_port_free 1642; then
		echo "tour: the lobby is left out: UDP port 1642 is taken" >&2
		return 1
	fi
	rm -rf "$home"
	mkdir -p "$home/Kestrun/TalvoraLobby"
	cat >"$home/Kestrun/TalvoraLobby/lobby.txt" <<-EOF
		hashcost = least
		channellist = { channel = { name = "GENERAL" } }
		motd = "Welcome to the tour lobby"
	EOF
	if ! echo "tour-password" | XDG_DATA_HOME="$home" "$lobby" adduser tour >"$home/adduser.txt" 2>&1; then
		echo "tour: the lobby is left out: its account could not be made:" >&2
		cat "$home/adduser.txt" >&2
		return 1
	fi
	XDG_DATA_HOME="$home" "$lobby" >"$home/output.txt" 2>&1 &
	lobby_pid=$!
	for _ in $(seq 100); do
		udp_port_free 1642 || return 0
		kill -0 "$lobby_pid" 2>/dev/null || break
		sleep 0.1
	done
	echo "tour: the lobby server did not start:" >&2
	cat "$home/output.txt" >&2
	return 1
}

port_shift=$((20000 + $$ % 20000))
users="$out/users"
for size in "${sizes[@]}"; do
	pictures="$out/$size"
	events="$users/$size/events"
	rm -rf "$pictures" "$users/$size"
	mkdir -p "$pictures" "$events"
	start_display "$size" || exit 1
	echo "tour: $size on display $display"
	window_settings='gui = { language = l_english has_set_language = yes }\n'
	for part in "${parts[@]}"; do
		case "$part" in
		frontend)
			# A first start: no language chosen yet.
			make_user "$users/$size/frontend" "$size" ""
			make_events frontend "$pictures" "$events"
			run_game "$users/$size/frontend" events="$events/frontend.txt"
			check_run $? "the front end's tour" "$users/$size/frontend"
			;;
		game)
			make_user "$users/$size/game" "$size" "$window_settings"
			make_events game "$pictures" "$events"
			run_game "$users/$size/game" window start=1805.3.4 country=FRA seed=7 events="$events/game.txt"
			check_run $? "the game's tour" "$users/$size/game"
			;;
		multiplayer)
			make_user "$users/$size/host" "$size" "${window_settings}lastplayer = \"Anna\"\n"
			make_user "$users/$size/guest" "$size" "${window_settings}lastplayer = \"Bert\"\n"
			make_events host "$pictures" "$events"
			make_events guest "$pictures" "$events"
			run_game "$users/$size/host" events="$events/host.txt" &
			host_pid=$!
			run_game "$users/$size/guest" events="$events/guest.txt"
			check_run $? "the guest of the multiplayer tour" "$users/$size/guest"
			wait "$host_pid"
			check_run $? "the host of the multiplayer tour" "$users/$size/host"
			;;
		lobby)
			if start_lobby "$users/$size/lobbyserver"; then
				make_user "$users/$size/lobby" "$size" "${window_settings}serveradress = \"127.0.0.1\"\n"
				make_events lobby "$pictures" "$events"
				run_game "$users/$size/lobby" events="$events/lobby.txt"
				check_run $? "the lobby's tour" "$users/$size/lobby"
			fi
			;;
		esac
	done
	cleanup
done

# The error logs of every user folder used, the lobby server's included.
errors=0
while IFS= read -r -d '' log; do
	if [ -s "$log" ]; then
		echo "tour: ${log#"$users/"}:"
		sed 's/^/  /' "$log"
		errors=1
	fi
done < <(find "$users" -path '*/logs/*' \( -name error.log -o -name system_error.log \) -print0 | sort -z)
echo "tour: pictures in $out"
if [ "$errors" -ne 0 ] || [ "$failed" -ne 0 ]; then
	exit 1
fi
exit 0
