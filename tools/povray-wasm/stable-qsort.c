/* qsort as glibc's: a merge sort, which leaves equal elements in the order
   they came in.  POV-Ray sorts the shapes of a scene by qsort to build its
   bounding boxes, and of two surfaces that coincide (the levels of a design
   lying on one another) a ray meets first the one that comes first there:
   the picture depends on the order qsort leaves equal elements in.
   Emscripten's C library sorts by smoothsort, which does not keep it; with
   this qsort the page's pictures are those of Debian's povray.  Every
   stable sort leaves the same order, so it need not be glibc's code. */
#include <stdlib.h>
#include <string.h>

typedef int (*compare_fn)(const void *, const void *);

static void merge_sort(char *base, char *spare, size_t count, size_t size, compare_fn compare) {
  if (count < 2) {
    return;
  }
  const size_t left = count / 2;
  char *right = base + left * size;
  merge_sort(base, spare, left, size, compare);
  merge_sort(right, spare, count - left, size, compare);
  /* Already in order: nothing to merge. */
  if (compare(right - size, right) <= 0) {
    return;
  }
  memcpy(spare, base, left * size);
  char *from_left = spare;
  char *const left_end = spare + left * size;
  char *from_right = right;
  char *const right_end = base + count * size;
  char *to = base;
  while (from_left < left_end && from_right < right_end) {
    /* On a tie the left element goes first: that keeps the order. */
    if (compare(from_right, from_left) < 0) {
      memcpy(to, from_right, size);
      from_right += size;
    } else {
      memcpy(to, from_left, size);
      from_left += size;
    }
    to += size;
  }
  memcpy(to, from_left, (size_t)(left_end - from_left));
}

/* Without memory for the merge: an insertion sort, as stable and slower. */
static void insertion_sort(char *base, size_t count, size_t size, compare_fn compare) {
  char element[256];
  for (size_t i = 1; i < count; ++i) {
    for (size_t j = i; j > 0 && compare(base + (j - 1) * size, base + j * size) > 0; --j) {
      for (size_t done = 0; done < size; done += sizeof element) {
        const size_t part = size - done < sizeof element ? size - done : sizeof element;
        memcpy(element, base + j * size + done, part);
        memcpy(base + j * size + done, base + (j - 1) * size + done, part);
        memcpy(base + (j - 1) * size + done, element, part);
      }
    }
  }
}

void qsort(void *base, size_t count, size_t size, compare_fn compare) {
  if (count < 2 || size == 0) {
    return;
  }
  char *spare = malloc((count / 2) * size);
  if (spare == NULL) {
    insertion_sort(base, count, size, compare);
    return;
  }
  merge_sort(base, spare, count, size, compare);
  free(spare);
}
