/* Preloaded by scripts/torture-saves into the game: counts every call that
 * changes the data folder named by $KILL_DIR (opening a file there for
 * writing, writing to, syncing or closing such a file, renaming, linking,
 * removing, making a folder) and, just before the call numbered $KILL_AT
 * (from 1), kills the process with SIGKILL, as a power cut or `kill -9` would
 * stop it there. With KILL_AT=0 nothing is killed. With $KILL_TRACE set, each
 * counted call appends a line "N op path" to that file, and each store about
 * to replace prefs.json (a rename onto it) is copied to "$KILL_TRACE.N" first,
 * so that the harness knows every state the store passed through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long counted;
static long killAt = -1;
static const char* folder;
static size_t folderLength;
static char watched[1024]; /* fds opened for writing inside the folder */

static void Setup(void) {
    if (killAt >= 0) return;
    const char* at = getenv("KILL_AT");
    killAt = at ? atol(at) : 0;
    folder = getenv("KILL_DIR");
    folderLength = folder ? strlen(folder) : 0;
}

static int Inside(const char* path) {
    Setup();
    if (!folder || !path) return 0;
    return strncmp(path, folder, folderLength) == 0 && (path[folderLength] == '/' || path[folderLength] == 0);
}

static void Trace(const char* op, const char* path, long n) {
    const char* trace = getenv("KILL_TRACE");
    if (!trace) return;
    int fd = ((__typeof__(&open))dlsym(RTLD_NEXT, "open"))(trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[4200];
    int length = snprintf(line, sizeof line, "%ld %s %s\n", n, op, path ? path : "-");
    if (length > 0 && ((__typeof__(&write))dlsym(RTLD_NEXT, "write"))(fd, line, (size_t)length) < 0) {
    }
    ((__typeof__(&close))dlsym(RTLD_NEXT, "close"))(fd);
}

/* Counts one change; dies before it when it is the chosen one. */
static void Point(const char* op, const char* path) {
    Setup();
    ++counted;
    if (killAt > 0 && counted == killAt) kill(getpid(), SIGKILL);
    Trace(op, path, counted);
}

static int Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

static void Watch(int fd, int on) {
    if (fd >= 0 && fd < (int)sizeof watched) watched[fd] = (char)on;
}
static int Watched(int fd) { return fd >= 0 && fd < (int)sizeof watched && watched[fd]; }

/* The function this one stands in front of. */
#define NEXT(name, fn) static __typeof__(&fn) next; if (!next) next = (__typeof__(&fn))dlsym(RTLD_NEXT, name)

static int OpenAt(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    typedef int (*Fn)(int, const char*, int, ...);
    Fn next = (Fn)dlsym(RTLD_NEXT, name);
    const int counts = Inside(path) && Writes(flags);
    if (counts) Point("open", path);
    int fd = next(dirfd, path, flags, mode);
    if (counts) Watch(fd, 1);
    return fd;
}

static int OpenPlain(const char* name, const char* path, int flags, mode_t mode) {
    typedef int (*Fn)(const char*, int, ...);
    Fn next = (Fn)dlsym(RTLD_NEXT, name);
    const int counts = Inside(path) && Writes(flags);
    if (counts) Point("open", path);
    int fd = next(path, flags, mode);
    if (counts) Watch(fd, 1);
    return fd;
}

static mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

/* The four ways to open a file by name, each in front of its own. */
#define OPEN(name, ...)                                       \
    int name(__VA_ARGS__ const char* path, int flags, ...) { \
        va_list args;                                         \
        va_start(args, flags);                                \
        mode_t mode = ModeOf(flags, args);                    \
        va_end(args);                                         \
        return OPEN_CALL_##name;                              \
    }
#define OPEN_CALL_open OpenPlain("open", path, flags, mode)
#define OPEN_CALL_open64 OpenPlain("open64", path, flags, mode)
#define OPEN_CALL_openat OpenAt("openat", dirfd, path, flags, mode)
#define OPEN_CALL_openat64 OpenAt("openat64", dirfd, path, flags, mode)
OPEN(open)
OPEN(open64)
OPEN(openat, int dirfd, )
OPEN(openat64, int dirfd, )

FILE* fopen(const char* path, const char* mode) {
    NEXT("fopen", fopen);
    if (Inside(path) && strpbrk(mode, "wa+")) Point("fopen", path);
    return next(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    NEXT("fopen64", fopen64);
    if (Inside(path) && strpbrk(mode, "wa+")) Point("fopen", path);
    return next(path, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    NEXT("write", write);
    if (Watched(fd)) Point("write", NULL);
    return next(fd, data, size);
}
int fsync(int fd) {
    NEXT("fsync", fsync);
    if (Watched(fd)) Point("fsync", NULL);
    return next(fd);
}
int fdatasync(int fd) {
    NEXT("fdatasync", fdatasync);
    if (Watched(fd)) Point("fdatasync", NULL);
    return next(fd);
}
int close(int fd) {
    NEXT("close", close);
    if (Watched(fd)) {
        Watch(fd, 0);
        Point("close", NULL);
    }
    return next(fd);
}

static int EndsWith(const char* text, const char* end) {
    size_t a = strlen(text), b = strlen(end);
    return a >= b && strcmp(text + a - b, end) == 0;
}

/* Keeps a copy of each store about to become prefs.json. */
static void KeepStore(const char* from, const char* to) {
    const char* trace = getenv("KILL_TRACE");
    if (!trace || !EndsWith(to, "/prefs.json")) return;
    char copy[4200];
    snprintf(copy, sizeof copy, "%s.%ld", trace, counted);
    __typeof__(&fopen) open = (__typeof__(&fopen))dlsym(RTLD_NEXT, "fopen");
    FILE* in = open(from, "rbe");
    FILE* out = open(copy, "wbe");
    char buffer[8192];
    size_t got;
    while (in && out && (got = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, got, out);
    if (in) fclose(in);
    if (out) fclose(out);
}

int rename(const char* from, const char* to) {
    NEXT("rename", rename);
    if (Inside(to) || Inside(from)) {
        Point("rename", to);
        KeepStore(from, to);
    }
    return next(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    NEXT("renameat", renameat);
    if (Inside(to) || Inside(from)) {
        Point("rename", to);
        KeepStore(from, to);
    }
    return next(fromDir, from, toDir, to);
}
int link(const char* from, const char* to) {
    NEXT("link", link);
    if (Inside(to)) Point("link", to);
    return next(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    NEXT("linkat", linkat);
    if (Inside(to)) Point("link", to);
    return next(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
    NEXT("unlink", unlink);
    if (Inside(path)) Point("unlink", path);
    return next(path);
}
int unlinkat(int dir, const char* path, int flags) {
    NEXT("unlinkat", unlinkat);
    if (Inside(path)) Point("unlink", path);
    return next(dir, path, flags);
}
int remove(const char* path) {
    NEXT("remove", remove);
    if (Inside(path)) Point("remove", path);
    return next(path);
}
int rmdir(const char* path) {
    NEXT("rmdir", rmdir);
    if (Inside(path)) Point("rmdir", path);
    return next(path);
}
int mkdir(const char* path, mode_t mode) {
    NEXT("mkdir", mkdir);
    if (Inside(path)) Point("mkdir", path);
    return next(path, mode);
}
