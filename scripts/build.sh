# Shared by ./run, ./test and CI. Source it from the root of the repository.

# Installs the packages of packages.txt that are missing, through sudo unless we are root.
install_packages() {
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build <preset> <target>...: configures when needed, then builds. Warnings are errors in CI.
build() {
    local preset=$1
    shift
    if [[ -n ${CI:-} ]]; then
        cmake --preset "$preset" -DJIGSAW_WERROR=ON
    elif [[ ! -f build/$preset/build.ninja ]]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset" --target "$@"
}
