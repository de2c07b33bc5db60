/* latency_probe: the time from a synthetic key press (XTest) to the first
 * changed pixel of a screen rectangle (the bat's rows), for any program on
 * the X display.
 *
 * Usage: latency_probe X Y W H PRESSES [SETTLE_MS]
 *   Presses Left and Right in turn (so the bat stays in view). Before each
 *   press it waits until the rectangle has been still for SETTLE_MS (default
 *   120); then it presses, polls the rectangle (MIT-SHM) until a pixel
 *   differs, releases the key and prints the latency in ms. A press that
 *   changes nothing within a second prints -1, and one made while the
 *   rectangle never kept still for 3 s prints "unsettled"; neither counts.
 *   Last line: "median M p95 P n N".
 * Build: cc -O2 -o latency_probe latency_probe.c -lXtst -lXext -lX11
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Display *d;
static Window root;
static XImage *im;
static XShmSegmentInfo si;
static int X, Y, W, H;
static size_t bytes;

static void grab(void) { XShmGetImage(d, root, im, X, Y, AllPlanes); }

static int cmp_double(const void *a, const void *b) {
  const double x = *(const double *)a, y = *(const double *)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char **argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: latency_probe X Y W H PRESSES [SETTLE_MS]\n");
    return 2;
  }
  X = atoi(argv[1]), Y = atoi(argv[2]), W = atoi(argv[3]), H = atoi(argv[4]);
  const int presses = atoi(argv[5]);
  const double settle = argc > 6 ? atof(argv[6]) : 120;
  d = XOpenDisplay(0);
  if (!d) { fprintf(stderr, "latency_probe: cannot open display\n"); return 3; }
  int ev, er, maj, min;
  if (!XTestQueryExtension(d, &ev, &er, &maj, &min) || !XShmQueryExtension(d)) {
    fprintf(stderr, "latency_probe: the display lacks XTEST or MIT-SHM\n");
    return 3;
  }
  root = DefaultRootWindow(d);
  const int s = DefaultScreen(d);
  im = XShmCreateImage(d, DefaultVisual(d, s), DefaultDepth(d, s), ZPixmap, 0, &si, W, H);
  bytes = (size_t)im->bytes_per_line * im->height;
  si.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  si.shmaddr = im->data = shmat(si.shmid, 0, 0);
  si.readOnly = False;
  XShmAttach(d, &si);
  XSync(d, False);
  shmctl(si.shmid, IPC_RMID, 0);
  unsigned char *base = malloc(bytes);
  double *lat = malloc(sizeof(double) * (size_t)(presses > 0 ? presses : 1));
  const KeyCode keys[2] = {XKeysymToKeycode(d, XK_Left), XKeysymToKeycode(d, XK_Right)};
  int n = 0;
  for (int i = 0; i < presses; ++i) {
    /* Still for `settle` ms: the last press's motion and drawing are over. */
    grab();
    memcpy(base, im->data, bytes);
    double still = now_ms();
    int settled = 0;
    for (double give_up = still + 3000; now_ms() < give_up;) {
      usleep(2000);
      grab();
      if (memcmp(base, im->data, bytes)) {
        memcpy(base, im->data, bytes);
        still = now_ms();
      } else if (now_ms() - still >= settle) {
        settled = 1;
        break;
      }
    }
    if (!settled) {
      printf("unsettled\n");
      fflush(stdout);
      continue;
    }
    const KeyCode k = keys[i % 2];
    const double t0 = now_ms();
    XTestFakeKeyEvent(d, k, True, CurrentTime);
    XFlush(d);
    double got = -1;
    while (now_ms() - t0 < 1000) {
      grab();
      if (memcmp(base, im->data, bytes)) {
        got = now_ms() - t0;
        break;
      }
    }
    XTestFakeKeyEvent(d, k, False, CurrentTime);
    XFlush(d);
    printf("%.2f\n", got);
    fflush(stdout);
    if (got >= 0) lat[n++] = got;
  }
  if (n > 0) {
    qsort(lat, (size_t)n, sizeof(double), cmp_double);
    const double med = n % 2 ? lat[n / 2] : (lat[n / 2 - 1] + lat[n / 2]) / 2;
    int p = (int)(0.95 * n + 0.999999) - 1; /* nearest rank */
    if (p < 0) p = 0;
    printf("median %.2f p95 %.2f n %d\n", med, lat[p], n);
  } else {
    printf("median - p95 - n 0\n");
  }
  return n > 0 ? 0 : 1;
}
