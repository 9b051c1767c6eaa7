# Everything the scripts do as root, and only that: Debian's packages (the lists, the backports' source, the
# i386 architecture), the locale, and for the x86 exe where the kernel runs no 32-bit program, qemu's emulator and
# its binfmt_misc entry, with the probe that tells whether it is needed. Each step says what it changes before it
# does it. Sourced by scripts/wine.sh, and through it by every script; the set-up's checks (tests/setup/run) put
# stand-ins in place of the machine's files and commands named here.
SYSTEM_BUILD=${BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
# qemu's i386 user-mode emulator, and where it is registered; another folder stands for a machine where that is
# impossible.
QEMU_I386=/usr/bin/qemu-i386
BINFMT=${BINFMT:-/proc/sys/fs/binfmt_misc}
I386_PROBE=$SYSTEM_BUILD/i386-probe

# What builds the x64 exe.
BUILD_PACKAGES=(cmake ninja-build ccache googletest pngquant git python3 g++-mingw-w64-x86-64-posix)
# What builds the x86 exe, for the x86 tests and the release.
X86_BUILD_PACKAGES=(g++-mingw-w64-i686-posix)
# What signs the release, and makes the throwaway certificate that scripts/check-release signs with.
RELEASE_PACKAGES=(osslsigncode openssl)
# What runs and tests the x64 exe: the native tests, 64-bit Wine on a virtual display, its fonts, the checks.
RUN_PACKAGES=(g++ libgtest-dev libssl-dev wine64 wine fonts-wine xvfb xauth xdotool fonts-wqy-zenhei
              fonts-arphic-uming fontconfig imagemagick locales clang-format-19)
# The libraries of the x86 exe's 32-bit Wine, whose loader is unpacked privately (scripts/wine.sh).
X86_RUN_PACKAGES=(libwine:i386)
# Where this kernel runs no 32-bit Linux program, 32-bit Wine runs through qemu's user-mode emulator. qemu before 8
# ignores MAP_FIXED_NOREPLACE and Wine then cannot map its shared user data: the release's own where it is 8 or
# later, its backports' otherwise.
EMULATOR_PACKAGE=qemu-user
EMULATOR_LEAST=1:8
# apt's configuration and lists, and the release's name: the set-up's checks put folders of theirs in place.
APT_ETC=/etc/apt
APT_LISTS=/var/lib/apt/lists
OS_RELEASE=/etc/os-release

# The lines of apt's sources, one a line whatever their format: TYPES, URIS, SUITES, COMPONENTS and SIGNED-BY,
# separated by tabs, each a list separated by spaces. A key given inside the record stands as "(inline)".
apt_sources() {  # FILE...
    local file
    for file in "$@"; do
        [ -f "$file" ] || continue
        case $file in
            *.sources) awk '
                BEGIN { RS = ""; FS = "\n" }
                {
                    delete field
                    field["enabled"] = "yes"
                    for (i = 1; i <= NF; i++) {
                        if ($i ~ /^#/ || $i ~ /^[ \t]/ || index($i, ":") == 0) continue
                        key = tolower(substr($i, 1, index($i, ":") - 1))
                        value = substr($i, index($i, ":") + 1)
                        gsub(/^[ \t]+|[ \t]+$/, "", value)
                        if (key == "signed-by" && value == "") value = "(inline)"
                        field[key] = value
                    }
                    if (field["uris"] == "" || tolower(field["enabled"]) == "no") next
                    print field["types"] "\t" field["uris"] "\t" field["suites"] "\t" field["components"] "\t" field["signed-by"]
                }' "$file" ;;
            *.list) awk '
                $1 == "deb" || $1 == "deb-src" {
                    i = 2
                    signed = ""
                    if ($2 ~ /^\[/) {
                        options = ""
                        for (; i <= NF; i++) {
                            options = options " " $i
                            if ($i ~ /\]$/) break
                        }
                        i++
                        if (match(options, /signed-by=[^] ]+/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
                    }
                    components = $(i + 2)
                    for (j = i + 3; j <= NF && $j !~ /^#/; j++) components = components " " $j
                    print $1 "\t" $i "\t" $(i + 1) "\t" components "\t" signed
                }' "$file" ;;
        esac
    done
}

# The distribution's own source of RELEASE: the first record of type deb that names the release's suite and its
# main component, whose Signed-By, if it has one, is KEYRING, and whose URI serves the release from an archive
# whose Release file (in LISTS, apt's lists) names ORIGIN. Prints its URI and its Signed-By, or nothing.
distribution_source() {  # RELEASE ORIGIN KEYRING LISTS FILE...
    local release=$1 origin=$2 keyring=$3 lists=$4 types uris suites components signed uri name
    shift 4
    while IFS=$'\t' read -r types uris suites components signed; do
        [[ " $types " == *" deb "* && " $suites " == *" $release "* && " $components " == *" main "* ]] || continue
        [ -z "$signed" ] || [ "$signed" = "$keyring" ] || continue
        for uri in $uris; do
            # apt's name for the URI's files: without the scheme, the credentials and the last slash; / as _.
            name=${uri#*://}
            name=${name#*@}
            name=${name%/}
            name=${name//\//_}_dists_${release}
            if grep -qsx "Origin: $origin" "$lists/${name}_InRelease" "$lists/${name}_Release"; then
                printf '%s\t%s\n' "$uri" "$signed"
                return
            fi
        done
    done < <(apt_sources "$@")
}

# Whether a source of type deb names SUITE.
source_names_suite() {  # SUITE FILE...
    local suite=$1 types uris suites rest
    shift
    while IFS=$'\t' read -r types uris suites rest; do
        [[ " $types " == *" deb "* && " $suites " == *" $suite "* ]] && return
    done < <(apt_sources "$@")
    return 1
}

# The distribution's backports, from the archive the system's own source of the release names. Prints whether it
# added them.
add_backports() {  # ETC LISTS OS-RELEASE
    local etc=$1 lists=$2 codename id
    codename=$(. "$3" && echo "${VERSION_CODENAME:-}")
    id=$(. "$3" && echo "${ID:-}")
    if [ -z "$codename" ] || [ -z "$id" ]; then
        echo "no release name (VERSION_CODENAME) in $3: the backports cannot be named" >&2
        return 1
    fi
    local sources=("$etc/sources.list" "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources)
    source_names_suite "$codename-backports" "${sources[@]}" && return
    local source uri signed
    source=$(distribution_source "$codename" "${id^}" "/usr/share/keyrings/$id-archive-keyring.gpg" "$lists" \
        "${sources[@]}")
    if [ -z "$source" ]; then
        echo "no source of ${id^}'s own archive for $codename (main) in $etc: the backports cannot be added" >&2
        return 1
    fi
    IFS=$'\t' read -r uri signed <<<"$source"
    echo "adding $codename-backports from $uri, as $etc/sources.list.d/dormora-backports.sources"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\n' "$uri" "$codename"
        [ -z "$signed" ] || printf 'Signed-By: %s\n' "$signed"
    } | as_root tee "$etc/sources.list.d/dormora-backports.sources" >/dev/null
}

# Installs PACKAGES after apt's simulation of it: when it would remove any package, it stops instead and names
# them, with the command to run by hand. Its line names what it installs and how many installed packages it
# upgrades on the way, among them the system's own: essential, required or important ones (systemd), and the C
# library, which Debian ranks optional although every program runs on it.
apt_install() {  # [APT-OPTION...] PACKAGE...
    local simulation removed needed upgraded system line
    simulation=$(apt-get -s install --no-install-recommends "$@") || return 1
    removed=$(awk '$1 == "Remv" { printf " %s", $2 }' <<<"$simulation")
    if [ -n "$removed" ]; then
        echo "installing $* would remove:$removed. Nothing was installed; if that is right, run by hand:" >&2
        echo "  $(root_word)apt-get install --no-install-recommends $*" >&2
        return 1
    fi
    local request=("$@")
    [ "$1" != -t ] || request=("${@:3}")
    needed=$(awk '$1 == "Inst" && $3 !~ /^\[/' <<<"$simulation" | wc -l)
    upgraded=$(awk '$1 == "Inst" && $3 ~ /^\[/ { print $2 }' <<<"$simulation")
    system=""
    [ -z "$upgraded" ] || system=$(dpkg-query -W -f '${Package} ${Essential} ${Priority}\n' $upgraded 2>/dev/null |
        awk '$1 ~ /^libc6(:|$)/ || $2 == "yes" || $3 == "required" || $3 == "important" { printf " %s", $1 }')
    line="installing: ${request[*]} ($needed new in all); upgrading $(awk NF <<<"$upgraded" | wc -l) installed packages"
    [ -z "$system" ] || line+=", among them the system's own:$system"
    echo "$line"
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

root_word() { [ "$(id -u)" -eq 0 ] || echo "sudo "; }

# The version apt would install of PACKAGE from the release's own sources (pinned ones, as backports, aside);
# nothing when none has it.
apt_candidate() {  # PACKAGE
    apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }'
}

# Installs what is missing, saying before each step that changes the machine what it does: first what the x64
# exe needs, then what the x86 one needs. With x86, whether 32-bit programs can be made to run here is asked
# before anything is installed. Status 3: the x86 exe's part cannot be had here (said), the rest can.
# Whether VERSION, a version of the emulator's package, is one that runs Wine's 32-bit loader.
emulator_recent() {  # VERSION
    [ -n "$1" ] && dpkg --compare-versions "$1" ge "$EMULATOR_LEAST"
}

# Those of the packages that are not installed.
not_installed() {  # PACKAGE...
    local p
    for p; do
        dpkg -s "$p" >/dev/null 2>&1 || echo "$p"
    done
}

install_missing() {  # run|release [x86]
    local wanted=("${BUILD_PACKAGES[@]}") x86_wanted=() missing=() x86_missing=() emulator=false
    [ "$1" = release ] || wanted+=("${RUN_PACKAGES[@]}")
    [ "$1" != release ] || wanted+=("${RELEASE_PACKAGES[@]}")
    if [ "$1" = release ] || [ "${2:-}" = x86 ]; then x86_wanted+=("${X86_BUILD_PACKAGES[@]}"); fi
    if [ "${2:-}" = x86 ]; then
        wine32_possible || return 3
        x86_wanted+=("${X86_RUN_PACKAGES[@]}")
        # The emulator only where the kernel runs no 32-bit program itself (scripts/wine.sh).
        if ! i386_runs; then
            emulator_recent "$(dpkg-query -W -f '${Version}' "$EMULATOR_PACKAGE" 2>/dev/null)" || emulator=true
        fi
    fi
    mapfile -t missing < <(not_installed "${wanted[@]}")
    mapfile -t x86_missing < <(not_installed "${x86_wanted[@]}")
    [ ${#missing[@]} -eq 0 ] && [ ${#x86_missing[@]} -eq 0 ] && ! $emulator && return
    if [[ " ${x86_missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "adding the i386 architecture to dpkg, for 32-bit Wine's libraries"
        as_root dpkg --add-architecture i386 || return 3
    fi
    local emulator_name=""
    ! $emulator || emulator_name=$EMULATOR_PACKAGE
    echo "updating apt's lists, to install ${missing[*]} ${x86_missing[*]} $emulator_name"
    as_root apt-get update -qq || return 1
    [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}" || return 1
    # The release's own qemu where it is recent enough (Debian 13's), its backports' otherwise (Debian 12's).
    local backports=false
    if $emulator; then
        if emulator_recent "$(apt_candidate "$EMULATOR_PACKAGE")"; then
            x86_missing+=("$EMULATOR_PACKAGE")
        else
            backports=true
        fi
    fi
    [ ${#x86_missing[@]} -eq 0 ] || apt_install "${x86_missing[@]}" || return 3
    $backports || return 0
    local added
    added=$(add_backports "$APT_ETC" "$APT_LISTS" "$OS_RELEASE") || return 3
    [ -z "$added" ] || { echo "$added" && as_root apt-get update -qq; } || return 3
    apt_install -t "$(. "$OS_RELEASE" && echo "$VERSION_CODENAME")-backports" "$EMULATOR_PACKAGE" || return 3
}

# Said where the x86 exe cannot be tested here, after what is missing was named.
offer_x64() {
    echo "scripts/test: the x86 exe cannot be tested here (above: what is missing); scripts/test x64 runs the" \
        "native and the x64 tests alone" >&2
}

# What scripts/test installs. Where the x86 exe's part cannot be had, it offers scripts/test x64.
test_install() {  # [x86]
    local status=0
    install_missing run "$@" || status=$?
    [ "$status" -ne 3 ] || offer_x64
    return "$status"
}

# Wine runs the program in a Chinese session; without the host's locale it cannot name files in Chinese.
chinese_locale() {
    locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$' && return
    echo "generating the locale zh_CN.UTF-8 (enabled in /etc/locale.gen)"
    as_root sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null
}

# Runs a command as root: itself when this is root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Whether this machine runs 32-bit Linux programs, natively or through an emulator registered already: a static
# i386 program of 96 bytes that only exits. 0: they run; 1: they do not; 2: it cannot be told, because the
# probe's folder lets no program run (a noexec mount), which it says.
i386_runs() {
    local dir=${I386_PROBE%/*}
    if [ ! -x "$I386_PROBE" ]; then
        mkdir -p "$dir" || return 2
        local header='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00'
        header+='\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00'
        header+='\x00\x00\x00\x00\x00\x00'
        # One loaded segment, the whole file at 0x08048000, readable and executable.
        local segment='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00'
        segment+='\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
        local code='\xb8\x01\x00\x00\x00\xbb\x00\x00\x00\x00\xcd\x80'  # exit(0)
        printf "$header$segment$code" >"$I386_PROBE.new" && chmod +x "$I386_PROBE.new" &&
            mv "$I386_PROBE.new" "$I386_PROBE" || return 2
    fi
    "$I386_PROBE" 2>/dev/null && return 0
    # The kernel's refusal and the mount's look alike to the shell (status 126): a script beside the probe
    # tells them apart.
    printf '#!/bin/sh\nexit 0\n' >"$dir/runs-programs" && chmod +x "$dir/runs-programs" || return 2
    if ! "$dir/runs-programs" 2>/dev/null; then
        echo "whether 32-bit Linux programs run here cannot be told: $dir lets no program run (a noexec" \
            "mount?), so its i386 probe cannot be run. Use a build folder where programs can run" >&2
        return 2
    fi
    return 1
}

# The x86 exe's 32-bit Wine needs 32-bit Linux programs to run. An ordinary amd64 kernel runs them itself; where
# this one does not, qemu's i386 emulator is registered with binfmt_misc. Flag F: the kernel opens the emulator
# when it is registered, so that it is found in any mount namespace or chroot. An entry of someone else's is
# never replaced, nothing is registered on a guess, and an entry that does not make the probe run is removed.
wine32_emulator() {
    wine32_possible || return 1
    i386_runs && return
    local entry=$BINFMT/qemu-i386
    if [ ! -x "$QEMU_I386" ]; then
        echo "32-bit Linux programs do not run here, and qemu's i386 emulator ($QEMU_I386) is missing" >&2
        return 1
    fi
    if [ ! -e "$BINFMT/register" ]; then
        echo "mounting binfmt_misc on $BINFMT"
        as_root mount -t binfmt_misc binfmt_misc "$BINFMT" 2>/dev/null
    fi
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    if ! printf '%s' ":qemu-i386:M::$magic:$mask:$QEMU_I386:F" | as_root tee "$BINFMT/register" >/dev/null 2>&1
    then
        echo "32-bit Linux programs do not run here, and qemu's i386 emulator cannot be registered:" \
            "$BINFMT/register cannot be written" >&2
        return 1
    fi
    if ! i386_runs; then
        echo -1 | as_root tee "$entry" >/dev/null 2>&1
        echo "32-bit Linux programs do not run here, and qemu's i386 emulator ($QEMU_I386), once registered, did" \
            "not run them either: its entry is removed again. qemu 8 or later is needed" >&2
        return 1
    fi
    echo "32-bit Linux programs do not run here: qemu's i386 emulator is registered with binfmt_misc until the" \
        "next reboot (to remove it: echo -1 > $entry)"
}

# Whether binfmt_misc is free of an entry named qemu-i386: one that is there and does not run the probe is
# someone else's, and is left as it is.
emulator_entry_absent() {
    local entry=$BINFMT/qemu-i386
    [ -e "$entry" ] || return 0
    echo "32-bit Linux programs do not run here, and the emulator's entry $entry ($(head -n 1 "$entry")," \
        "$(sed -n 's/^interpreter //p' "$entry")) does not run them. It is left as it is: enable it" \
        "(echo 1 > $entry) or remove it (echo -1 > $entry) and try again" >&2
    return 1
}

# Whether 32-bit programs can be made to run, asked before anything 32-bit is installed: they run already, or
# qemu's emulator can be registered (no entry of someone else's in the way, root or sudo at hand).
wine32_possible() {
    local runs=0
    i386_runs || runs=$?
    [ "$runs" -eq 0 ] && return
    [ "$runs" -eq 1 ] || return 1
    emulator_entry_absent || return 1
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "32-bit Linux programs do not run here, and registering qemu's i386 emulator needs root or sudo" >&2
        return 1
    fi
}
