// The browser build played by the keyboard: with the first-jump tutorial waiting on stage 1,
// Enter turns its lines, then Space held with the Up arrow aims and letting go jumps. The
// game's trace (collected by the caller) must show the tutorial's jump made by these keys.
export async function keyboardPlays(page, until) {
  await until('the first-jump tutorial', (e) => e.ev === 'tutorial' && e.page === 'FirstJump' && e.step === 0, 30);
  await page.keyboard.press('Enter');
  await until('the tutorial\'s second lines', (e) => e.ev === 'tutorial' && e.page === 'FirstJump' && e.step === 2, 30);
  await page.keyboard.down('Space');
  await new Promise((r) => setTimeout(r, 300));
  await page.keyboard.down('ArrowUp');
  await new Promise((r) => setTimeout(r, 500));
  await page.keyboard.up('ArrowUp');
  await page.keyboard.up('Space');
  await until('the tutorial jump by keys', (e) => e.ev === 'tutorial' && e.page === 'FirstJump' && e.step === 3, 15);
  await until('the keys hint', (e) => e.ev === 'hint' && e.value === 'keys', 5);
}
