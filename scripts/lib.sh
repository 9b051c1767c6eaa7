# Shared by scripts/run, scripts/test and scripts/screenshots: installs what is missing, builds, prepares the
# Wine prefix (scripts/wine.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
# The set-up reads apt's files and the tools' output: in a Turkish locale, awk's tolower makes "URIs" "urIs".
# Every text tool of the scripts works in the C locale (Wine's processes get their own, scripts/wine.sh).
export LC_ALL=C
# The compiler cache stays in the build folder: HOME may be read-only, and is not ours to fill.
export CCACHE_DIR=$BUILD/ccache
source "$ROOT/scripts/wine.sh"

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
# ignores MAP_FIXED_NOREPLACE and Wine then cannot map its shared user data: the backports' qemu.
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
install_missing() {  # run|release [x86]
    local wanted=("${BUILD_PACKAGES[@]}") x86_wanted=() missing=() x86_missing=() emulator=false p version
    [ "$1" = release ] || wanted+=("${RUN_PACKAGES[@]}")
    [ "$1" != release ] || wanted+=("${RELEASE_PACKAGES[@]}")
    if [ "$1" = release ] || [ "${2:-}" = x86 ]; then x86_wanted+=("${X86_BUILD_PACKAGES[@]}"); fi
    if [ "${2:-}" = x86 ]; then
        wine32_possible || return 3
        x86_wanted+=("${X86_RUN_PACKAGES[@]}")
        # The emulator only where the kernel runs no 32-bit program itself (scripts/wine.sh).
        if ! i386_runs; then
            version=$(dpkg-query -W -f '${Version}' "$EMULATOR_PACKAGE" 2>/dev/null || true)
            [ -n "$version" ] && dpkg --compare-versions "$version" ge "$EMULATOR_LEAST" || emulator=true
        fi
    fi
    for p in "${wanted[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    for p in "${x86_wanted[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || x86_missing+=("$p")
    done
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
        version=$(apt_candidate "$EMULATOR_PACKAGE")
        if [ -n "$version" ] && dpkg --compare-versions "$version" ge "$EMULATOR_LEAST"; then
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

configure_build() {  # $1: native|win (x64)|win32 (x86)
    # The cache's folder is part of the compile command: a build started by hand (cmake --build) keeps it in
    # build/ too.
    local dir=$BUILD/$1
    local args=(-G Ninja -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;ccache")
    [ "$1" = win ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake")
    [ "$1" = win32 ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake")
    # In CI a warning fails the build; elsewhere it does not, in a folder that CI built too.
    if [ "${CI:-}" = true ]; then args+=(-DDORMORA_WERROR=ON); else args+=(-DDORMORA_WERROR=OFF); fi
    # Configured again whenever the options differ from the ones the folder was configured with.
    local options="${args[*]}" stamp=$dir/.dormora-options
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        cmake -S "$ROOT" -B "$dir" "${args[@]}" >/dev/null
        printf '%s\n' "$options" >"$stamp"
    fi
    cmake --build "$dir" -j 2
}
